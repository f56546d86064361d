#include "pixels/Parallel.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace parvello {

int Parallel::threads() {
  return std::max(1, cv::getNumThreads());
}

void Parallel::forRows(int rows, const RowRange &body, int minRowsPerChunk) {
  if (rows <= 0)
    return;
  const int threads = Parallel::threads();
  // A few chunks per thread even out cores that are busy with other work.
  const int chunks = std::min(threads * 4, std::max(1, rows / std::max(1, minRowsPerChunk)));
  if (chunks <= 1 || threads <= 1) {
    body(0, rows);
    return;
  }
  cv::parallel_for_(
      cv::Range(0, chunks),
      [&](const cv::Range &r) {
        const int begin = int(static_cast<long long>(rows) * r.start / chunks);
        const int end = int(static_cast<long long>(rows) * r.end / chunks);
        if (begin < end)
          body(begin, end);
      },
      chunks);
}

} // namespace parvello
