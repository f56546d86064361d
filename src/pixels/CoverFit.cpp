/*
 * Computes the rectangle that covers a target while keeping the aspect ratio, then draws the image
 * there into a fresh bitmap.
 */
#include "pixels/CoverFit.h"

#include "pixels/BitmapContext.h"

namespace parvello {

QRectF CoverFit::rect(QSizeF image, QSizeF target) {
  const qreal w = image.width(), h = image.height(), W = target.width(), H = target.height();
  // Equal sizes return the target rectangle directly.
  if (image == target)
    return QRectF(0, 0, W, H);
  const qreal rw = W / w, rh = H / h;
  // The larger ratio wins so that both sides cover. For example, a 200 x 100 image on a 100 x 100
  // target gives rw 0.5 and rh 1, so it is drawn at 200 x 100 with x = -50.
  if (rh < rw)
    return QRectF(0, (H - h * rw) / 2, w * rw, h * rw);
  return QRectF((W - w * rh) / 2, 0, w * rh, h * rh);
}

Image CoverFit::fit(const Image &image, QSizeF target, qreal scale) {
  if (image.isNull() || target.isEmpty())
    return Image();
  BitmapContext bitmap(target, scale);
  if (!bitmap.isValid())
    return Image();
  bitmap.drawImage(image, rect(image.sizePt(), target));
  return bitmap.image();
}

} // namespace parvello
