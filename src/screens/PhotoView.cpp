/*
 * Draws one Image inside the widget by content mode. imageRect() computes the target rectangle
 * from the image's size in points, and paintEvent draws the full pixels into it, clipped to the
 * widget.
 */
#include "screens/PhotoView.h"

#include <QPainter>

namespace parvello {

PhotoView::PhotoView(QWidget *parent, ContentMode mode) : QWidget(parent), mode_(mode) {}

void PhotoView::setImage(const Image &image) {
  image_ = image;
  update();
}

void PhotoView::setContentMode(ContentMode mode) {
  mode_ = mode;
  update();
}

QRectF PhotoView::imageRect() const {
  const QSizeF bounds = size();
  // For example, a 300x200 image in a 100x100 view gives 100x66.7 at y 16.7 with AspectFit, and
  // 150x100 at x -25 with AspectFill.
  if (image_.isNull() || mode_ == ScaleToFill)
    return QRectF(QPointF(0, 0), bounds);
  QSizeF fitted = image_.sizePt();
  fitted.scale(bounds,
               mode_ == ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
  return QRectF(
      QPointF((bounds.width() - fitted.width()) / 2, (bounds.height() - fitted.height()) / 2),
      fitted);
}

void PhotoView::paintEvent(QPaintEvent *) {
  if (image_.isNull())
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setClipRect(rect());
  painter.drawImage(imageRect(), image_.qimage());
}

} // namespace parvello
