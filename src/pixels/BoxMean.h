#pragma once

namespace parvello {

// The mean over a (2 radius + 1)² window around every pixel of a plane of
// four interleaved float channels, edges repeated outward. Running sums: the
// column sums are slid down the rows, and each row of them is summed along
// the row while it is in the cache, so the cost does not grow with the
// radius.
class BoxMean {
public:
  // `in` and `out` hold width × height × 4 floats and must not overlap.
  static void run(const float *in, float *out, int width, int height, int radius);
};

} // namespace parvello
