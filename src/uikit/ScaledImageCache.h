#pragma once

#include <QImage>

namespace parvello {

// A picture reduced once for the size it is drawn at. Drawing a large image
// straight into a small rectangle resamples it on every paint and, beyond a
// halving, skips pixels (moiré, sparkle); the reduced copy averages them and
// is reused until the source or the size changes.
class ScaledImageCache {
public:
  // `source` itself when it is at most twice `targetPx`, else the reduced copy.
  const QImage &imageFor(const QImage &source, const QSize &targetPx);

private:
  qint64 sourceKey_ = 0;
  QSize targetPx_;
  QImage scaled_;
};

} // namespace parvello
