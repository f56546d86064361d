// Export and leaving the editor. Flattening renders the canvas with all its
// layers as they are on screen (background, photo, frame at its opacity,
// stickers) at the device's pixel scale; uncovered areas stay transparent.
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "services/DeviceProfile.h"
#include "uikit/ScreenHandOff.h"

#include <QGraphicsScene>
#include <QPainter>

namespace parvello {

Image PhotoFrameView::flattenCanvas() const {
  const QSizeF sizePt = canvasSize();
  const int scale = DeviceProfile::current().scale;
  const QSize sizePx = (sizePt * scale).toSize();
  if (sizePx.isEmpty())
    return {};
  QImage surface(sizePx, QImage::Format_ARGB32_Premultiplied);
  if (surface.isNull())
    return {};
  surface.fill(Qt::transparent);
  QPainter painter(&surface);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
  canvasScene->render(&painter, QRectF(QPointF(0, 0), QSizeF(sizePx)),
                      QRectF(QPointF(0, 0), sizePt), Qt::IgnoreAspectRatio);
  painter.end();
  return Image(surface, scale);
}

void PhotoFrameView::shareBtn(QObject *) {
  if (_selectedStickerView)
    _selectedStickerView->showEditingHandles(false);
  const Image picture = flattenCanvas();
  if (picture.isNull())
    return; // nothing to share; the editor stays as it is
  ScreenHandOff::open(QStringLiteral("ShareViewController"), this, picture);
}

void PhotoFrameView::backBtn(QObject *) {
  document_->clearHistory();
  dismissViewControllerAnimated(true);
}

} // namespace parvello
