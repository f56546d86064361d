#pragma once

#include "pixels/Image.h"

namespace parvello {

// The camera's skin smoothing: an edge-aware blur on gamma-encoded colour in
// two separable passes (vertical, then horizontal) of nine taps spaced
// texelSpacingMultiplier pixels apart. Each neighbour's weight is scaled by
// 1 - min(distanceNormalizationFactor * |colour difference|, 1), so a large
// factor keeps edges and a small one smooths almost everything. Edges of the
// picture repeat outward.
class SkinSmoothingFilter {
public:
  static constexpr float kDefaultDistanceNormalizationFactor = 8.f;
  static constexpr float kDefaultTexelSpacingMultiplier = 4.f;

  float distanceNormalizationFactor() const { return distanceFactor_; }
  void setDistanceNormalizationFactor(float factor) { distanceFactor_ = factor; }
  float texelSpacingMultiplier() const { return spacing_; }
  void setTexelSpacingMultiplier(float spacing) { spacing_ = spacing; }

  Image apply(const Image &source) const;

private:
  float distanceFactor_ = kDefaultDistanceNormalizationFactor;
  float spacing_ = kDefaultTexelSpacingMultiplier;
};

} // namespace parvello
