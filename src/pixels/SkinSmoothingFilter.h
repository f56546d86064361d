#pragma once

#include "pixels/Image.h"

namespace parvello {

// The camera's skin smoothing: softens pores, fine lines and blotches on
// skin and leaves everything else (eyes, brows, lips, hair, clothes, the
// background) as sharp as it was.
//
// How: an edge-preserving smoothing (a guided filter, each colour channel
// guided by itself) computed on a reduced copy whose short side is 240 to
// 479 pixels, with a window of 1/30 of the picture's short side, so a
// 480 × 640 preview and a 12-megapixel capture are smoothed alike. Its
// per-pixel gain and offset are weighted by a soft skin-likelihood mask
// (SkinLikelihood of each window's mean colour), enlarged bilinearly and
// applied to every pixel of the picture at its own size: where the mask is
// zero a pixel is left exactly as it was, on skin it becomes gain × pixel +
// offset. Windows whose colour varies far more than skin texture does (an
// iris, lashes, a brow, the edge of the lips) are kept out of the mask, so
// the features inside a face keep their detail and contrast. Nothing is
// sampled sparsely, so there is no grid; the guided filter keeps the local
// mean, so skin keeps its colour; strong edges keep a gain near 1, so they
// neither blur nor grow halos.
//
// The distance normalisation factor f (0 … 1) is the strength: local colour
// variations are measured against 0.2 × f (on the 0 … 1 scale). Texture
// well below that (about 25 levels at the camera's 0.5) is smoothed away;
// windows whose standard deviation passes 0.6 of it fade out of the mask
// and are left as they are from 1 × it (15 to 25 levels at 0.5); f = 0
// leaves the picture unchanged and 1 also flattens the softer wrinkles.
// Translucent pictures are smoothed on their premultiplied values; alpha is
// kept.
class SkinSmoothingFilter {
public:
  static constexpr float kDefaultDistanceNormalizationFactor = 0.5f;
  // The reduced copy's short side is at least this (when the picture has it).
  static constexpr int kWorkingShortSide = 240;
  // Window radius as a share of the picture's short side.
  static constexpr double kRadiusShare = 1.0 / 60.0;

  float distanceNormalizationFactor() const { return distanceFactor_; }
  void setDistanceNormalizationFactor(float factor) { distanceFactor_ = factor; }

  Image apply(const Image &source) const;

private:
  float distanceFactor_ = kDefaultDistanceNormalizationFactor;
};

} // namespace parvello
