#pragma once

#include "pixels/ColorMatrix.h"
#include "pixels/Image.h"

namespace parvello {

// Hue rotation in YIQ on gamma-encoded colour: luma stays, the chroma angle
// turns by -hue degrees (the camera kit's convention). 0 and 360 are the
// identity. Alpha is kept.
class HueFilter {
public:
  explicit HueFilter(float hueDegrees = 0.f) : hue_(hueDegrees) {}

  float hue() const { return hue_; }

  // The 3x3 transform for an angle, on 0..1 RGB.
  static ColorMatrix matrix(float degrees);

  Image apply(const Image &source) const;

private:
  float hue_;
};

} // namespace parvello
