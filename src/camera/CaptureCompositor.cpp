#include "camera/CaptureCompositor.h"

#include "pixels/BitmapContext.h"

namespace parvello {

Image CaptureCompositor::compose(const Image &photo, const Image &overlay, qreal screenScale) {
  if (photo.isNull() || overlay.isNull())
    return photo;
  BitmapContext context(photo.sizePt(), screenScale);
  if (!context.isValid())
    return {};
  const QRectF bounds(QPointF(0, 0), photo.sizePt());
  context.drawImage(photo, bounds);
  context.drawImage(overlay, bounds);
  return context.image();
}

} // namespace parvello
