#pragma once

#include <QSize>
#include <QSizeF>

namespace parvello {

// How large a finished picture leaves the app: at the photo's own pixel
// density, never below the device's scale, and at most kMaxPixels (the
// canvas's proportions kept).
class ExportSize {
public:
  static constexpr qint64 kMaxPixels = 48'000'000;

  // Pixels per point for a canvas of `canvasPt` showing a committed photo
  // `photoWidthPx` pixels wide on a device of `deviceScale`.
  static qreal scale(const QSizeF &canvasPt, int photoWidthPx, qreal deviceScale);
  // The picture's size at `scale`.
  static QSize sizePx(const QSizeF &canvasPt, qreal scale);
};

} // namespace parvello
