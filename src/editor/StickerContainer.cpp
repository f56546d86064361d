#include "editor/StickerContainer.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>

namespace parvello {

namespace {
constexpr qreal kMoveThreshold = 3;
constexpr qreal kMinimumScale = 0.2;
} // namespace

StickerContainer::StickerContainer(QGraphicsItem *content, QGraphicsItem *parent)
    : QGraphicsObject(parent), content_(content) {
  content_->setParentItem(this);
  // The content is centred on the container's origin.
  content_->setPos(-content_->boundingRect().center());
  setAcceptedMouseButtons(Qt::LeftButton);
}

void StickerContainer::contentResized() {
  prepareGeometryChange();
  content_->setPos(-content_->boundingRect().center());
}

QRectF StickerContainer::contentRect() const {
  return content_->mapRectToParent(content_->boundingRect());
}

qreal StickerContainer::handleExtent() const {
  return handleSize_ / std::max(scale(), kMinimumScale);
}

QRectF StickerContainer::handleRect(Handle handle) const {
  const QRectF frame = contentRect();
  const QPointF corner = handle == Handle::Close  ? frame.topLeft()
                         : handle == Handle::Flip ? frame.topRight()
                                                  : frame.bottomRight();
  const qreal extent = handleExtent();
  return {corner.x() - extent / 2, corner.y() - extent / 2, extent, extent};
}

QRectF StickerContainer::boundingRect() const {
  const qreal half = handleExtent() / 2;
  return contentRect().adjusted(-half, -half, half, half);
}

QVariant StickerContainer::itemChange(GraphicsItemChange change, const QVariant &value) {
  // The handles' extent follows the scale, and with it the bounds.
  if (change == ItemScaleChange)
    prepareGeometryChange();
  return QGraphicsObject::itemChange(change, value);
}

void StickerContainer::close() {
  drag_ = Drag::None;
  showEditingHandles(false);
  if (scene())
    scene()->removeItem(this);
  Q_EMIT closed(this);
}

void StickerContainer::setHandleImage(Handle handle, const Image &image) {
  handleImages_[int(handle)] = image;
  update();
}

void StickerContainer::showEditingHandles(bool show) {
  if (handlesShown_ == show)
    return;
  handlesShown_ = show;
  update();
}

void StickerContainer::setHandleSize(qreal size) {
  prepareGeometryChange();
  handleSize_ = size;
}

void StickerContainer::paintHandle(QPainter *painter, Handle handle) const {
  const QRectF rect = handleRect(handle);
  const Image &art = handleImages_[int(handle)];
  if (!art.isNull()) {
    painter->drawImage(rect, art.qimage());
    return;
  }
  // Without artwork: a white disc with a grey ring.
  painter->setPen(QPen(QColor(120, 120, 120), 1));
  painter->setBrush(Qt::white);
  painter->drawEllipse(rect.adjusted(2, 2, -2, -2));
}

void StickerContainer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget) {
  // A view paints into its widget; rendering the scene into a picture
  // passes none, and a picture never shows the handles.
  if (!handlesShown_ || !widget)
    return;
  painter->setRenderHint(QPainter::Antialiasing);
  QPen outline(QColor(255, 255, 255, 220), 1, Qt::DashLine);
  outline.setCosmetic(true);
  painter->setPen(outline);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(contentRect());
  for (Handle handle : {Handle::Close, Handle::Flip, Handle::Rotate})
    paintHandle(painter, handle);
}

void StickerContainer::mousePressEvent(QGraphicsSceneMouseEvent *event) {
  moved_ = false;
  pressScenePos_ = event->scenePos();
  pressCenter_ = pos();
  if (handlesShown_ && handleRect(Handle::Close).contains(event->pos())) {
    close();
    return;
  }
  if (handlesShown_ && handleRect(Handle::Flip).contains(event->pos())) {
    drag_ = Drag::None;
    // Mirror the content about its own vertical centre line.
    const QRectF box = content_->boundingRect();
    content_->setTransform(QTransform::fromTranslate(box.center().x(), 0)
                               .scale(-1, 1)
                               .translate(-box.center().x(), 0) *
                           content_->transform());
    return;
  }
  if (handlesShown_ && handleRect(Handle::Rotate).contains(event->pos())) {
    drag_ = Drag::Rotate;
    const QPointF arm = event->scenePos() - pos();
    pressAngle_ = qAtan2(arm.y(), arm.x());
    pressDistance_ = qMax(1.0, std::hypot(arm.x(), arm.y()));
    pressRotation_ = rotation();
    pressScale_ = scale();
    Q_EMIT rotateBegan(this);
    return;
  }
  drag_ = Drag::Body;
}

void StickerContainer::mouseMoveEvent(QGraphicsSceneMouseEvent *event) {
  const QPointF delta = event->scenePos() - pressScenePos_;
  if (drag_ == Drag::Body) {
    if (!moved_ && std::hypot(delta.x(), delta.y()) < kMoveThreshold)
      return;
    if (!moved_) {
      moved_ = true;
      Q_EMIT moveBegan(this);
    }
    setPos(pressCenter_ + delta);
    Q_EMIT moveChanged(this);
  } else if (drag_ == Drag::Rotate) {
    const QPointF arm = event->scenePos() - pos();
    const qreal angle = qAtan2(arm.y(), arm.x());
    const qreal distance = std::hypot(arm.x(), arm.y());
    setRotation(pressRotation_ + qRadiansToDegrees(angle - pressAngle_));
    setScale(qMax(kMinimumScale, pressScale_ * distance / pressDistance_));
    Q_EMIT rotateChanged(this);
  }
}

void StickerContainer::mouseReleaseEvent(QGraphicsSceneMouseEvent *) {
  if (drag_ == Drag::Body)
    Q_EMIT(moved_ ? moveEnded(this) : tapped(this));
  else if (drag_ == Drag::Rotate)
    Q_EMIT rotateEnded(this);
  drag_ = Drag::None;
}

void StickerContainer::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) {
  // On a handle the second click acts as a click; on the body it is a
  // double tap, which ends the gesture.
  for (Handle handle : {Handle::Close, Handle::Flip, Handle::Rotate})
    if (handlesShown_ && handleRect(handle).contains(event->pos()))
      return mousePressEvent(event);
  drag_ = Drag::None;
  Q_EMIT doubleTapped(this);
}

} // namespace parvello
