#pragma once

#include "pixels/Image.h"

namespace parvello {

// Lays the frame or sparkle picture over a captured photo.
class CaptureCompositor {
public:
  // A picture of the photo's size in points at `screenScale` pixels per
  // point: the photo, and over it `overlay` stretched to the same rectangle
  // (normal blending, full opacity). A null overlay leaves the photo as it
  // is; a null photo gives a null picture.
  static Image compose(const Image &photo, const Image &overlay, qreal screenScale);
};

} // namespace parvello
