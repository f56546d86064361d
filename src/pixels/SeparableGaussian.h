#pragma once

#include "pixels/SlidingGaussian.h"

#include <QRect>
#include <QSize>

namespace parvello {

// A two-dimensional Gaussian over an interleaved float picture (1 to 4
// channels): a horizontal pass over bands of input rows, then a vertical pass
// over rows, both with a SlidingGaussian. The caller supplies the input band
// by band and takes the result row by row, so decoding and encoding fuse with
// the passes; between the passes only the rows within the kernel's reach are
// held. Parallel over blocks of output columns, one per thread.
class SeparableGaussian {
public:
  // What lies beyond the input: transparent black, or its edge pixels
  // repeated outward.
  enum class Edges { Transparent, Repeat };
  // Input rows are loaded this many at a time.
  static constexpr int kBand = 16;

  struct Geometry {
    QSize input;
    int channels = 3;
    Edges edges = Edges::Transparent;
    // Output pixels in input coordinates: may reach beyond the input (a
    // grown blur) or stay inside it.
    QRect output;
  };

  // Writes pixels [x0, x1) of input rows [row, row + count) (count <= kBand)
  // into band, pixel x of band row i at band + ((x - x0) * kBand + i) * channels.
  using LoadBand = FunctionRef<void(int row, int count, int x0, int x1, float *band)>;
  // Takes pixels [x0, x1) of output row y (input coordinates), interleaved.
  // Rows of one block of columns come in order; blocks run in parallel.
  using StoreRow = FunctionRef<void(int y, int x0, int x1, const float *values)>;

  static void run(const SlidingGaussian &kernel, const Geometry &geometry, const LoadBand &load,
                  const StoreRow &store);
};

} // namespace parvello
