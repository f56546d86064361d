#pragma once

#include "pixels/Image.h"

namespace parvello {

// Colour splash: where the mask is white the photo keeps its colours, where
// it is grey they are mixed with the photo's luma, where it is black the
// pixel is dropped. The mask is scaled to the photo's width, anchored at the
// bottom-left corner and sampled bilinearly (to within BilinearScale's
// error bound); photo pixels beyond it are dropped. Works on the
// gamma-encoded values.
class GraySegmentFilter {
public:
  Image inputImage;
  Image maskImage;

  // Photo-sized result; null when the photo or the mask is missing.
  Image outputImage() const;
};

} // namespace parvello
