#pragma once

#include "pixels/Image.h"

#include <QRectF>
#include <QSizeF>

namespace parvello {

// Fits artwork over a target by scaling it to cover the whole target,
// centred, the overhang cut off (sizes in points).
class CoverFit {
public:
  // Where an image of size `image` is drawn to cover `target`.
  static QRectF rect(QSizeF image, QSizeF target);
  // The image drawn into a new transparent bitmap of `target` points at
  // `scale`; null when either is empty.
  static Image fit(const Image &image, QSizeF target, qreal scale);
};

} // namespace parvello
