/*
 * Chooses pixels per point for export: whichever is larger of the photo's own density and the
 * device scale, capped so the pixel area stays within kMaxPixels.
 */
#include "canvas/ExportSize.h"

#include <algorithm>
#include <cmath>

namespace parvello {

qreal ExportSize::scale(const QSizeF &canvasPt, int photoWidthPx, qreal deviceScale) {
  if (canvasPt.isEmpty())
    return deviceScale;
  const qreal own = std::max(deviceScale, photoWidthPx / canvasPt.width());
  // For example, a 1000×800 pt canvas gives sqrt(48e6 / 800000) = sqrt(60) ≈ 7.746, which is about
  // 7745×6196 pixels at most.
  const qreal cap = std::sqrt(kMaxPixels / (canvasPt.width() * canvasPt.height()));
  return std::min(own, cap);
}

QSize ExportSize::sizePx(const QSizeF &canvasPt, qreal scale) {
  // A hair below the exact product still makes the whole pixel.
  constexpr qreal kSlack = 1e-6;
  return {std::max(1, int(std::floor(canvasPt.width() * scale + kSlack))),
          std::max(1, int(std::floor(canvasPt.height() * scale + kSlack)))};
}

} // namespace parvello
