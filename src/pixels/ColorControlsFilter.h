#pragma once

#include "pixels/ColorMatrix.h"
#include "pixels/Filter.h"

namespace parvello {

// Brightness, contrast about a 0.5 pivot and saturation (luma weights 0.2125,
// 0.7154, 0.0721) as one affine transform in linear light; brightness is
// added before contrast. Inputs inputBrightness (0), inputContrast (1),
// inputSaturation (1).
class ColorControlsFilter : public Filter {
public:
  ColorControlsFilter();

  // The transform for the three inputs, on linear RGB.
  static ColorMatrix matrix(double brightness, double contrast, double saturation);
  // The three controls applied to a picture; alpha is kept.
  static Image apply(const Image &image, double brightness, double contrast, double saturation);

protected:
  FilterImage render(const FilterImage &input) const override;
};

} // namespace parvello
