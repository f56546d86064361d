#pragma once

#include "pixels/Image.h"

namespace parvello {

// Lays effect artwork over a photo: the art is fitted to the photo (aspect
// fill) and screened over it, in a bitmap of the photo's size in points at
// `scale`. Black art leaves the photo as it is, white art turns it white.
class EffectBlend {
public:
  static Image apply(const Image &photo, const Image &art, qreal scale);
};

} // namespace parvello
