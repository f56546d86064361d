#pragma once

#include "pixels/Image.h"

namespace parvello {

// Brightness falloff towards the edges in linear light: each pixel is scaled
// by 1 - amount * f(d / (radius * R)), d its distance from the centre, R half
// the diagonal and f a smooth ramp from 0 at the centre to 1 at the radius.
// Positive amounts darken, negative ones brighten.
class VignetteFilter {
public:
  // The falloff of `amount` and `radius` applied to a picture; alpha is kept.
  static Image apply(const Image &image, double amount, double radius);
};

} // namespace parvello
