// Effects: artwork fitted over the committed photo (aspect fill, centred,
// overhang cut off) and screened onto it; the result waits for Done.
#include "editor/CanvasImageView.h"
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "services/Assets.h"
#include "services/DeviceProfile.h"

#include <QPainter>

namespace parvello {

namespace {

// Where an image of `size` lands when it fills `target`, centred.
QRectF aspectFillRect(const QSizeF &size, const QSizeF &target) {
  if (size == target)
    return {QPointF(0, 0), target};
  const qreal rw = target.width() / size.width();
  const qreal rh = target.height() / size.height();
  if (rh < rw)
    return {0, (target.height() - size.height() * rw) / 2, size.width() * rw, size.height() * rw};
  return {(target.width() - size.width() * rh) / 2, 0, size.width() * rh, size.height() * rh};
}

} // namespace

void PhotoFrameView::previewEffect(const QString &name) {
  const Image effect = Assets::image(name);
  const Image &currentImg = document_->currentImg();
  if (effect.isNull() || currentImg.isNull())
    return; // nothing to lay over: the canvas and backUpImg stay
  isEffectTapped = true;
  const QSizeF sizePt = currentImg.sizePt();
  const int scale = DeviceProfile::current().scale;
  QImage surface((sizePt * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  if (surface.isNull())
    return;
  surface.fill(Qt::transparent);
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  painter.drawImage(QRectF(QPointF(0, 0), sizePt), currentImg.qimage());
  painter.setCompositionMode(QPainter::CompositionMode_Screen);
  painter.drawImage(aspectFillRect(effect.sizePt(), sizePt), effect.qimage());
  painter.end();
  const Image composite(surface, scale);
  document_->showPreview(composite);
  rearImageView()->setContentMode(CanvasImageView::ContentMode::AspectFit);
}

} // namespace parvello
