/*
 * Draws the photo, then screens the art over it at full opacity, the art cover-fitted to the
 * photo's point size, in a bitmap at `scale`; a null input, a failed fit or an invalid bitmap
 * gives a null Image.
 */
#include "pixels/EffectBlend.h"

#include "pixels/BitmapContext.h"
#include "pixels/CoverFit.h"

namespace parvello {

Image EffectBlend::apply(const Image &photo, const Image &art, qreal scale) {
  if (photo.isNull() || art.isNull())
    return Image();
  const QSizeF size = photo.sizePt();
  const Image fitted = CoverFit::fit(art, size, scale);
  BitmapContext bitmap(size, scale);
  if (fitted.isNull() || !bitmap.isValid())
    return Image();
  bitmap.drawImage(photo, QRectF(QPointF(), size));
  bitmap.drawImage(fitted, QRectF(QPointF(), size), BitmapContext::BlendMode::Screen, 1.0);
  return bitmap.image();
}

} // namespace parvello
