#pragma once

#include "camera/FrameFilter.h"
#include "pixels/SkinSmoothingFilter.h"

#include <atomic>

namespace parvello {

// The smoothing stage of the live chain: SkinSmoothingFilter on every frame.
class SkinSmoothingFrameFilter : public FrameFilter {
public:
  float distanceNormalizationFactor() const { return distanceFactor_; }
  // May change while frames flow; the next frame takes the new value.
  void setDistanceNormalizationFactor(float factor) { distanceFactor_ = factor; }

  Image filterImage(const Image &picture) const override;

private:
  std::atomic<float> distanceFactor_{SkinSmoothingFilter::kDefaultDistanceNormalizationFactor};
};

} // namespace parvello
