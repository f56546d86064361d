#pragma once

#include "pixels/Image.h"

namespace parvello {

// The eight adjustments through the operation model, by effectTag (1 …
// 8, in tile order): colour controls (brightness, contrast, saturation),
// hue, unsharp mask, temperature and tint, vibrance, vignette.
//
// `detailScale` is the photo's pixels per canvas pixel. Parameters that
// have a size in pixels (the unsharp radius) grow with it, so a proxy at
// the canvas's size and the full photo look alike; the vignette's radius is
// relative to the picture already.
class AdjustmentRendering {
public:
  // The unsharp mask's radius in canvas pixels.
  static constexpr double kUnsharpRadius = 7;
  static constexpr double kVignetteIntensity = -5;
  // The white the temperature slider's value is added to.
  static constexpr double kNeutralKelvin = 6500;

  // Adjustment `effectTag` at `value` over `photo`; null for an unknown tag
  // or a value the operation refuses. Pure: may run on any thread.
  static Image render(const Image &photo, int effectTag, double value, double detailScale = 1);
};

} // namespace parvello
