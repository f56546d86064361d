#pragma once

#include "pixels/ColorMatrix.h"

namespace parvello {

// Brightness, contrast about a 0.5 pivot and saturation (luma weights 0.2125,
// 0.7154, 0.0721) as one affine transform in linear light; brightness is
// added before contrast. Brightness 0, contrast 1 and saturation 1 leave a
// picture as it is.
class ColorControlsFilter {
public:
  // The transform for the three controls, on linear RGB.
  static ColorMatrix matrix(double brightness, double contrast, double saturation);
  // The three controls applied to a picture; alpha is kept.
  static Image apply(const Image &image, double brightness, double contrast, double saturation);
};

} // namespace parvello
