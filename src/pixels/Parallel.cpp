#include "pixels/Parallel.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace parvello {

namespace {

// Chunk r of `chunks` equal parts of the rows. A loop body of OpenCV's own
// kind, on the stack: a lambda would be wrapped in a std::function, which
// allocates for captures of more than two pointers.
class Chunks : public cv::ParallelLoopBody {
public:
  Chunks(int rows, int chunks, Parallel::RowRange body)
      : rows_(rows), chunks_(chunks), body_(body) {}

  void operator()(const cv::Range &r) const override {
    const int begin = int(static_cast<long long>(rows_) * r.start / chunks_);
    const int end = int(static_cast<long long>(rows_) * r.end / chunks_);
    if (begin < end)
      body_(begin, end);
  }

private:
  int rows_, chunks_;
  Parallel::RowRange body_;
};

} // namespace

int Parallel::threads() {
  return std::max(1, cv::getNumThreads());
}

void Parallel::forRows(int rows, RowRange body, int minRowsPerChunk) {
  if (rows <= 0)
    return;
  const int threads = Parallel::threads();
  // A few chunks per thread even out cores that are busy with other work.
  const int chunks = std::min(threads * 4, std::max(1, rows / std::max(1, minRowsPerChunk)));
  if (chunks <= 1 || threads <= 1) {
    body(0, rows);
    return;
  }
  cv::parallel_for_(cv::Range(0, chunks), Chunks(rows, chunks, body), chunks);
}

} // namespace parvello
