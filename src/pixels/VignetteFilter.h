#pragma once

#include "pixels/Filter.h"

namespace parvello {

// Brightness falloff towards the edges in linear light: each pixel is scaled
// by 1 - inputIntensity * f(d / (inputRadius * R)), d its distance from the
// centre, R half the diagonal and f a smooth ramp from 0 at the centre to 1
// at the radius. Positive intensity darkens, negative brightens. Inputs
// inputIntensity (0), inputRadius (1).
class VignetteFilter : public Filter {
public:
  VignetteFilter();

  // The falloff of `amount` (inputIntensity) and `radius` (inputRadius)
  // applied to a picture; alpha is kept.
  static Image apply(const Image &image, double amount, double radius);

protected:
  FilterImage render(const FilterImage &input) const override;
};

} // namespace parvello
