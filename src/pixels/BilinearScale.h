#pragma once

#include <opencv2/core.hpp>

namespace parvello {

// Scales and shifts four-channel 8-bit pixels with bilinear filtering, in two
// passes (along rows, then down columns), faster than a general affine warp.
// Output pixel (X, Y) shows the source at
//   ((X + 0.5 - left) / sx - 0.5, (Y + 0.5 - top) / sy - 0.5),
// the source's edge pixels repeating outward. Positions are taken to 1/256
// of a pixel along rows and 1/32768 down columns, so every result lies
// within kErrorBound levels of the exact bilinear value. Meant for scale factors of 0.5 and above
// (reduce further by area averaging first). Parallel over rows.
class BilinearScale {
public:
  static constexpr double kErrorBound = 1.05;

  // Fills `out` (made CV_8UC4 of outSize unless it already is) from src
  // (CV_8UC4).
  static void run(const cv::Mat &src, double sx, double sy, double left, double top,
                  cv::Size outSize, cv::Mat &out);
};

} // namespace parvello
