#include "pixels/SeparableGaussian.h"

#include "pixels/Parallel.h"
#include "pixels/ScratchBuffer.h"

#include <algorithm>

namespace parvello {

namespace {

// A thread gets at least this many output pixels, so small pictures stay on one.
constexpr int kMinChunkPixels = 1 << 16;

// The horizontal results of the input rows the vertical pass can still ask
// for, each in slot (row mod capacity).
class RowRing {
public:
  RowRing(int capacity, size_t rowFloats)
      : capacity_(capacity), rowFloats_(rowFloats), buffer_(size_t(capacity) * rowFloats) {}
  float *row(int m) const { return buffer_.data() + size_t(m % capacity_) * rowFloats_; }

private:
  int capacity_;
  size_t rowFloats_;
  ScratchBuffer buffer_;
};

// Copies each band row's pixel from a horizontal result to its ring row.
template <int Channels> void scatter(const float *v, float *const *rows, int count, size_t at) {
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < Channels; ++c)
      rows[i][at + size_t(c)] = v[i * Channels + c];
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
  const size_t rowFloats = size_t(o.width()) * size_t(cn);
  const int bandLanes = kBand * cn;
  // Whole blocks of rows per thread: each block pays for re-reading the
  // rows within reach of its first one.
  const int minRows = std::max({1, kMinChunkPixels / o.width(), o.height() / Parallel::threads()});

  Parallel::forRows(
      o.height(),
      [&](int begin, int end) {
        // The vertical pass holds rows n - R - 1 .. n + R + 1; the horizontal
        // pass adds a band at a time.
        const RowRing ring(2 * reach + 3 + kBand, rowFloats);
        const ScratchBuffer bandBuffer(size_t(w) * size_t(bandLanes));
        float *band = bandBuffer.data();
        const auto copy = cn == 1 ? scatter<1> : cn == 3 ? scatter<3> : scatter<4>;
        const int first = o.top() + begin, last = o.top() + end;
        int next = std::clamp(first - reach, 0, h); // first input row not yet in the ring

        auto produceBand = [&] {
          const int count = std::min(kBand, h - next);
          if (count < kBand)
            std::fill(band, band + size_t(w) * size_t(bandLanes), 0.f);
          load(next, count, band);
          auto column = [&](int x) -> const float * {
            if (x < 0 || x >= w) {
              if (!repeat)
                return nullptr;
              x = std::clamp(x, 0, w - 1);
            }
            return band + size_t(x) * size_t(bandLanes);
          };
          float *rows[kBand];
          for (int i = 0; i < count; ++i)
            rows[i] = ring.row(next + i);
          kernel.run(column, bandLanes, o.left(), o.right() + 1, [&](int x, const float *v) {
            copy(v, rows, count, size_t(x - o.left()) * size_t(cn));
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
        kernel.run(inputRow, int(rowFloats), first, last, store);
      },
      minRows);
}

} // namespace parvello
