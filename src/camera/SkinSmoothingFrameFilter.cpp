/*
 * Smooths each picture with a fresh filter that takes the factor's current value.
 */
#include "camera/SkinSmoothingFrameFilter.h"

namespace parvello {

Image SkinSmoothingFrameFilter::filterImage(const Image &picture) const {
  if (picture.isNull())
    return picture;
  SkinSmoothingFilter smoothing;
  smoothing.setDistanceNormalizationFactor(distanceFactor_);
  return smoothing.apply(picture);
}

} // namespace parvello
