/*
 * Holds one picture layer as a graphics item whose bounds are centred on its own origin, so its
 * position is the layer's centre and its transform turns and scales it about that centre. Each
 * setter skips the repaint when nothing changed. Both paint and describe pass the content mode
 * through fit, so the screen and the canvas renderer place the picture the same way.
 */
#include "editor/CanvasImageView.h"

#include <QPainter>

namespace parvello {

CanvasImageView::CanvasImageView(const QSizeF &boundsSize, QGraphicsItem *parent)
    : QGraphicsObject(parent), size_(boundsSize) {}

void CanvasImageView::setImage(const Image &image) {
  // Two images count as the same only when they share the QImage cache key and the scale, so the
  // same pixels at a new scale still repaint.
  if (image.qimage().cacheKey() == image_.qimage().cacheKey() && image.scale() == image_.scale())
    return;
  image_ = image;
  update();
}

void CanvasImageView::setContentMode(ContentMode mode) {
  if (mode_ == mode)
    return;
  mode_ = mode;
  update();
}

void CanvasImageView::setFrame(const QRectF &frame) {
  // Must come before the size changes so the scene drops the old bounds; the centre becomes the
  // position because boundingRect is centred on the origin.
  prepareGeometryChange();
  size_ = frame.size();
  setPos(frame.center());
}

QRectF CanvasImageView::boundingRect() const {
  return {-size_.width() / 2, -size_.height() / 2, size_.width(), size_.height()};
}

PictureFit CanvasImageView::fit(ContentMode mode) {
  switch (mode) {
  case ContentMode::ScaleToFill:
    return PictureFit::Fill;
  case ContentMode::AspectFit:
    return PictureFit::AspectFit;
  case ContentMode::AspectFill:
    return PictureFit::AspectFill;
  case ContentMode::Center:
    return PictureFit::Center;
  }
  return PictureFit::Fill;
}

CanvasPicture CanvasImageView::describe() const {
  // A hidden layer yields a default-constructed picture.
  if (!isVisible())
    return {};
  return {image_, boundingRect(), sceneTransform(), fit(mode_), effectiveOpacity()};
}

void CanvasImageView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
  // The painter carries the item's transform and opacity already.
  PictureDrawing::draw(*painter, image_, boundingRect(), fit(mode_));
}

} // namespace parvello
