#pragma once

#include "pixels/FilterImage.h"
#include "pixels/Image.h"

#include <opencv2/core.hpp>

namespace parvello {

// Gaussian blur in linear light on premultiplied pixels, the way the
// platform's "CIGaussianBlur" works: the radius is the standard deviation,
// the kernel reaches ceil(3 sigma) pixels, the picture counts as transparent
// black outside its extent and the result grows by that reach on every side.
//
// The cost does not depend on sigma: kernels reaching beyond
// SlidingGaussian::kMaxDirectReach pixels are evaluated as a box plus five
// cosines sliding along rows and columns (see SlidingGaussian). In linear
// light every result lies within SlidingGaussian::kErrorBound (3e-5 of full
// scale) of the exact truncated Gaussian, a third of an 8-bit level even at
// the darkest sRGB levels; the encoding back to sRGB adds at most 0.003 of a
// level before rounding (see LinearPixels).
class GaussianBlur {
public:
  // Reach of the kernel in pixels, also the growth of the result per side.
  static int margin(double sigma);

  // The grown result; its origin moves to (-margin, -margin) relative to the
  // input. sigma <= 0 returns the input unchanged.
  static FilterImage apply(const FilterImage &input, double sigma);
  static FilterImage apply(const Image &input, double sigma) {
    return apply(FilterImage(input), sigma);
  }

  // Same-size result that repeats the edge pixels outward instead of fading
  // (what a photo editor wants for sharpening).
  static Image applyClamped(const Image &input, double sigma);

  // The float core shared with other filters: blurs a CV_32FC1..4 plane
  // that is already padded by `reach` = margin(sigma) pixels on every side,
  // into `out`: the padded size minus 2 * reach (made so unless it already
  // is, when its memory is written in place). Parallel over rows.
  static void blurPadded(const cv::Mat &padded, double sigma, cv::Mat &out);
};

} // namespace parvello
