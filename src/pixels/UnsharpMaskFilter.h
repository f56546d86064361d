#pragma once

#include "pixels/Filter.h"

namespace parvello {

// Sharpening: out = in + intensity * (in - blur), the blur a Gaussian of
// sigma = inputRadius in linear light that repeats the picture's edges; the
// result keeps the input's extent. Inputs inputRadius (2.5), inputIntensity (0.5).
class UnsharpMaskFilter : public Filter {
public:
  UnsharpMaskFilter();

  // The picture sharpened by `amount` (inputIntensity) over a blur of
  // `sigma` (inputRadius); the same size as the input.
  static Image apply(const Image &image, double sigma, double amount);

protected:
  FilterImage render(const FilterImage &input) const override;
};

} // namespace parvello
