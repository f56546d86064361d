#include "pixels/HelperMethods.h"

#include "pixels/BitmapContext.h"

namespace parvello {

Image HelperMethods::maskImageWithMaskImage(const Image &image, const Image &mask) const {
  if (image.isNull() || mask.isNull())
    return Image();
  const QSizeF m = mask.sizePt();
  const QSizeF i = image.sizePt();
  BitmapContext bitmap(QSize(int(m.width()), int(m.height())), 1.0);
  if (!bitmap.isValid())
    return Image();

  // Aspect fill; on an exact tie the width-based factor stands.
  qreal s = m.width() / i.width();
  if (s * i.height() < m.height())
    s = m.height() / i.height();

  // Rectangles are computed with the origin at the bottom-left (y up) and
  // turned over into the bitmap's top-down rows, which only matters when the
  // mask's height is not whole.
  const qreal bitmapHeight = bitmap.sizePx().height();
  auto topDown = [bitmapHeight](qreal x, qreal y, qreal w, qreal h) {
    return QRectF(x, bitmapHeight - y - h, w, h);
  };
  bitmap.clipToMask(mask, topDown(0, 0, m.width(), m.height()));
  const qreal w = s * i.width(), h = s * i.height();
  bitmap.drawImage(image, topDown((w - m.width()) * -0.5, (h - m.height()) * -0.5, w, h));
  return bitmap.image();
}

Image HelperMethods::doImageMask(const Image &image, const Image &mask) const {
  return maskImageWithMaskImage(image, mask);
}

Image HelperMethods::maskImageWithMask(const Image &image) const {
  return maskImageWithMaskImage(image, image);
}

} // namespace parvello
