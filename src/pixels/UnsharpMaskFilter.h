#pragma once

#include "pixels/Image.h"

namespace parvello {

// Sharpening: out = in + amount * (in - blur), the blur a Gaussian of
// standard deviation sigma in linear light that repeats the picture's edges.
class UnsharpMaskFilter {
public:
  // The picture sharpened by `amount` over a blur of `sigma`; the same size
  // as the input.
  static Image apply(const Image &image, double sigma, double amount);
};

} // namespace parvello
