#include "pixels/PersonCutout.h"

#include "pixels/BitmapContext.h"
#include "pixels/HelperMethods.h"
#include "pixels/Segmentation.h"

#include <algorithm>

namespace parvello {

Image PersonCutout::cutOutPerson(const Image &photo, int screenScale, const QString &modelPath) {
  const Image mask = Segmentation::segmentationMask(photo, screenScale, modelPath);
  if (mask.isNull())
    return Image();
  // Both go in at one pixel per point, as the compositing measures in points.
  return HelperMethods().maskImageWithMaskImage(photo.withScale(1), mask.withScale(1));
}

Image PersonCutout::overBackground(const Image &cut, const Image &background) {
  if (cut.isNull() || background.isNull())
    return Image();
  BitmapContext canvas(cut.sizePx(), 1.0);
  if (!canvas.isValid())
    return Image();
  const QSizeF area = cut.sizePx();
  const QSizeF bg = background.sizePx();
  const qreal s = std::max(area.width() / bg.width(), area.height() / bg.height());
  const QSizeF drawn = bg * s;
  canvas.drawImage(background.withScale(1), QRectF(QPointF((area.width() - drawn.width()) / 2,
                                                           (area.height() - drawn.height()) / 2),
                                                   drawn));
  canvas.drawImage(cut.withScale(1), QRectF(QPointF(0, 0), area));
  return canvas.image();
}

} // namespace parvello
