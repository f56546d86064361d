#include "pixels/SeparableGaussian.h"

#include "pixels/Parallel.h"
#include "pixels/ScratchBuffer.h"

#include <algorithm>
#include <cstring>

namespace parvello {

namespace {

// A thread gets at least this many output pixels, so small pictures stay on one.
constexpr int kMinChunkPixels = 1 << 16;

// The horizontal results of the input rows the vertical pass can still ask
// for, each in slot (row mod capacity). Rows start on whole cache lines and
// have room for one float more than they hold.
class RowRing {
public:
  RowRing(int capacity, size_t rowFloats)
      : capacity_(capacity), stride_((rowFloats + 16) / 16 * 16),
        buffer_(size_t(capacity) * stride_) {}
  float *row(int m) const { return buffer_.data() + size_t(m % capacity_) * stride_; }

private:
  int capacity_;
  size_t stride_;
  ScratchBuffer buffer_;
};

// Copies each band row's pixel from a horizontal result to its ring row.
template <int Channels> void scatter(const float *v, float *const *rows, int count, size_t at) {
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < Channels; ++c)
      rows[i][at + size_t(c)] = v[i * Channels + c];
}

// Three channels move as four floats (cheaper than three single ones): the
// fourth lands on the next pixel of the ring row, which comes later, or on
// the row's spare float; the last band row copies only its three.
template <> void scatter<3>(const float *v, float *const *rows, int count, size_t at) {
  for (int i = 0; i + 1 < count; ++i)
    std::memcpy(rows[i] + at, v + 3 * i, 4 * sizeof(float));
  std::memcpy(rows[count - 1] + at, v + 3 * (count - 1), 3 * sizeof(float));
}

} // namespace

void SeparableGaussian::run(const SlidingGaussian &kernel, const Geometry &g, const LoadBand &load,
                            const StoreRow &store) {
  const int w = g.input.width(), h = g.input.height(), cn = g.channels;
  const QRect &o = g.output;
  if (w <= 0 || h <= 0 || o.isEmpty())
    return;
  const bool repeat = g.edges == Edges::Repeat;
  const int reach = kernel.reach();
  const int bandLanes = kBand * cn;
  // One block of output columns per thread: a block reads the input
  // columns within reach of it, and runs down all rows.
  const int minColumns =
      std::max({1, kMinChunkPixels / o.height(), o.width() / Parallel::threads()});

  Parallel::forRows(
      o.width(),
      [&](int begin, int end) {
        const int left = o.left() + begin, right = o.left() + end; // output columns
        // Input columns the block reads (the sliding sums look one beyond).
        const int x0 = std::clamp(left - reach, 0, w), x1 = std::clamp(right + reach + 1, 0, w);
        const size_t rowFloats = size_t(end - begin) * size_t(cn);
        // The vertical pass holds a group's rows and the reach around them;
        // the horizontal pass adds a band at a time.
        const RowRing ring(2 * reach + 3 + SlidingGaussian::kGroup + kBand, rowFloats);
        const ScratchBuffer bandBuffer(size_t(std::max(1, x1 - x0)) * size_t(bandLanes));
        float *band = bandBuffer.data();
        const auto copy = cn == 1 ? scatter<1> : cn == 3 ? scatter<3> : scatter<4>;
        int next = std::clamp(o.top() - reach, 0, h); // first input row not yet in the ring

        auto produceBand = [&] {
          const int count = std::min(kBand, h - next);
          if (count < kBand)
            std::fill(band, band + size_t(x1 - x0) * size_t(bandLanes), 0.f);
          load(next, count, x0, x1, band);
          float *rows[kBand];
          for (int i = 0; i < count; ++i)
            rows[i] = ring.row(next + i);
          // Where the kernel looks beyond the band, the band ends at the
          // picture's edge (inside, it holds every column within reach).
          kernel.run(SlidingGaussian::Strided{band, size_t(bandLanes), x0, x1, repeat}, bandLanes,
                     left, right, [&](int x, const float *v) {
                       copy(v, rows, count, size_t(x - left) * size_t(cn));
                     });
          next += count;
        };
        auto inputRow = [&](int m) -> const float * {
          if (m < 0 || m >= h) {
            if (!repeat)
              return nullptr;
            m = std::clamp(m, 0, h - 1);
          }
          while (m >= next)
            produceBand();
          return ring.row(m);
        };
        kernel.run(inputRow, int(rowFloats), o.top(), o.bottom() + 1,
                   [&](int y, const float *values) { store(y, left, right, values); });
      },
      minColumns);
}

} // namespace parvello
