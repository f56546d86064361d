/*
 * Returns `source` itself when it is null, the target is empty, or either side is at most twice
 * the target's; otherwise smooth-scales it to exactly `targetPx`, ignoring aspect ratio.
 */
#include "uikit/ScaledImageCache.h"

namespace parvello {

const QImage &ScaledImageCache::imageFor(const QImage &source, const QSize &targetPx) {
  if (source.isNull() || targetPx.isEmpty() || source.width() <= 2 * targetPx.width() ||
      source.height() <= 2 * targetPx.height())
    return source;
  // Only one reduced copy is kept: a different source image or size replaces it, e.g. 1000×800 for
  // 100×80 is scaled once and reused.
  if (sourceKey_ != source.cacheKey() || targetPx_ != targetPx) {
    scaled_ = source.scaled(targetPx, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sourceKey_ = source.cacheKey();
    targetPx_ = targetPx;
  }
  return scaled_;
}

} // namespace parvello
