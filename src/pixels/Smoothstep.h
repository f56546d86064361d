#pragma once

#include "pixels/FilterImage.h"

namespace parvello {

// The smooth threshold t^2 (3 - 2t), t = clamp((x - e0) / (e1 - e0), 0, 1),
// and a mask kernel built on it.
class Smoothstep {
public:
  static inline float value(float e0, float e1, float x) {
    float t = (x - e0) / (e1 - e0);
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return t * t * (3.f - 2.f * t);
  }

  // Opaque grey (m, m, m, 1) with m = value(e0, e1, red) for every pixel of
  // the input's extent, red being the premultiplied red channel. With
  // linearLight the red channel is read and m written in linear light (the
  // working space of the platform's colour kernels); otherwise the stored
  // sRGB values are used as they are.
  static FilterImage greyFromRed(const FilterImage &input, float e0, float e1,
                                 bool linearLight = true);
};

} // namespace parvello
