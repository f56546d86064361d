#include "editor/CanvasImageView.h"

#include <QPainter>
#include <cmath>

namespace parvello {

namespace {
constexpr int kScaledCopies = 2;
}

CanvasImageView::CanvasImageView(const QSizeF &boundsSize, QGraphicsItem *parent)
    : QGraphicsObject(parent), size_(boundsSize) {}

void CanvasImageView::setImage(const Image &image) {
  if (image.qimage().cacheKey() == image_.qimage().cacheKey() && image.scale() == image_.scale())
    return;
  image_ = image;
  scaled_.clear();
  update();
}

void CanvasImageView::setContentMode(ContentMode mode) {
  if (mode_ == mode)
    return;
  mode_ = mode;
  update();
}

void CanvasImageView::setFrame(const QRectF &frame) {
  prepareGeometryChange();
  size_ = frame.size();
  setPos(frame.center());
}

QRectF CanvasImageView::boundingRect() const {
  return {-size_.width() / 2, -size_.height() / 2, size_.width(), size_.height()};
}

const QImage &CanvasImageView::scaledFor(const QSize &pixelSize) {
  for (const QImage &copy : scaled_)
    if (copy.size() == pixelSize)
      return copy;
  const QImage &source = image_.qimage();
  QImage copy = source.size() == pixelSize
                    ? source
                    : source.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (scaled_.size() >= kScaledCopies)
    scaled_.removeFirst();
  scaled_.append(copy);
  return scaled_.last();
}

void CanvasImageView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
  if (image_.isNull() || size_.isEmpty())
    return;
  const QRectF bounds = boundingRect();
  const QRectF target = ImageView::imageRect(image_.sizePt(), bounds, mode_);
  if (target.isEmpty())
    return;
  painter->save();
  painter->setClipRect(bounds, Qt::IntersectClip);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // Pixels the picture covers on the device: scale of the painter's
  // transform times the device's own pixel ratio.
  const QTransform &world = painter->worldTransform();
  const qreal deviceScale = std::sqrt(std::abs(world.determinant())) *
                            (painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
  const QSize pixelSize(qMax(1, qRound(target.width() * deviceScale)),
                        qMax(1, qRound(target.height() * deviceScale)));
  const QSize sourceSize = image_.sizePx();
  if (pixelSize.width() < sourceSize.width() || pixelSize.height() < sourceSize.height())
    painter->drawImage(target, scaledFor(pixelSize.boundedTo(sourceSize)));
  else
    painter->drawImage(target, image_.qimage());
  painter->restore();
}

} // namespace parvello
