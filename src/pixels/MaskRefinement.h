#pragma once

#include "pixels/Image.h"

namespace parvello {

// Brings the network's small person mask up to a photo's full size with
// edges that follow the photo's own, so hair and outlines stay clean at any
// size. The hard mask is stretched (bilinear) over a copy of the photo
// reduced to a short side of 360 to 719 pixels. A guided filter, guided by
// the photo's luma, fits it to the photo's edges within windows of 1/30 of
// the short side: its per-pixel gain and offset are enlarged bilinearly and
// applied to the luma of every pixel of the photo at its own size, and the
// result is firmed up by a smooth step from 0.2 to 0.8.
class MaskRefinement {
public:
  static constexpr int kWorkingShortSide = 360;
  // How far the photo's edges pull the mask: the guided filter's
  // regularisation, on luma of 0 … 1.
  static constexpr float kEdgeRegularisation = 1e-3f;

  // The mask at the photo's size: opaque grey, white on the person.
  // Nothing for a null photo or mask.
  static Image refinedMask(const Image &photo, const Image &hardMask);
  // The photo cut through that mask: the photo's size and scale,
  // transparent where there is no person. Nothing for a null photo or mask.
  static Image cutOut(const Image &photo, const Image &hardMask);
};

} // namespace parvello
