#pragma once

#include "pixels/Image.h"

namespace parvello {

// Cuts an image through a grey mask: the image is scaled to cover the mask
// (aspect fill), centred on it, and survives only where the mask is light.
// The result has the mask's size in whole points, at scale 1. Stateless.
class HelperMethods {
public:
  // The image cut through the mask; nothing when the mask is less than one
  // point wide or tall (or the bitmap cannot be made).
  Image maskImageWithMaskImage(const Image &image, const Image &mask) const;
  // The same operation under its second name.
  Image doImageMask(const Image &image, const Image &mask) const;
  // The image cut through itself: each pixel keeps its own grey level.
  Image maskImageWithMask(const Image &image) const;
};

} // namespace parvello
