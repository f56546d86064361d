#pragma once

#include "pixels/SlidingGaussian.h"

#include <QRect>
#include <QSize>

#include <functional>

namespace parvello {

// A two-dimensional Gaussian over an interleaved float picture (1 to 4
// channels): a horizontal pass over bands of input rows, then a vertical pass
// over whole rows, both with a SlidingGaussian. The caller supplies the input
// band by band and takes the result row by row, so decoding and encoding fuse
// with the passes; between the passes only the rows within the kernel's
// reach are held. Parallel over blocks of output rows.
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

  // Writes input rows [row, row + count) (count <= kBand) into band, pixel x
  // of band row i at band + (x * kBand + i) * channels.
  using LoadBand = std::function<void(int row, int count, float *band)>;
  // Takes output row y (input coordinates): output.width() interleaved pixels.
  using StoreRow = std::function<void(int y, const float *values)>;

  static void run(const SlidingGaussian &kernel, const Geometry &geometry, const LoadBand &load,
                  const StoreRow &store);
};

} // namespace parvello
