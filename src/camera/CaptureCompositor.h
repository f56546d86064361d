#pragma once

#include "pixels/Image.h"

namespace parvello {

// Lays the frame or sparkle picture over a captured photo.
class CaptureCompositor {
public:
  // A picture of the photo's own size and scale: the photo, and over it
  // `overlay` stretched to the same rectangle (normal blending, full
  // opacity), drawn by the canvas renderer at the photo's pixel size. A null
  // overlay leaves the photo as it is; a null photo gives a null picture.
  static Image compose(const Image &photo, const Image &overlay);
};

} // namespace parvello
