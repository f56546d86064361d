#include "editor/StickerContainer.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <optional>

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
  // Moves, turns and scales are reported, so the bounds can follow the
  // handles.
  setFlag(ItemSendsGeometryChanges);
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

std::array<QPointF, 3> StickerContainer::handleCentres() const {
  const QRectF frame = contentRect();
  const std::array<QPointF, 4> corners{frame.topLeft(), frame.topRight(), frame.bottomRight(),
                                       frame.bottomLeft()};
  // Close, rotate and flip want the top-left, bottom-right and top-right
  // corners.
  const std::array<int, 3> wanted{0, 2, 1};
  std::array<QPointF, 3> centres{corners[0], corners[2], corners[1]};
  if (!scene())
    return centres;
  // Where the centre of a whole handle fits on the canvas, in scene
  // coordinates: a handle is handleSize_ points wide at any scale, and
  // takes more room across when turned.
  const qreal extent = handleExtent();
  const QRectF turned =
      sceneTransform().map(QPolygonF(QRectF(0, 0, extent, extent))).boundingRect();
  const qreal halfW = turned.width() / 2, halfH = turned.height() / 2;
  const QRectF room = scene()->sceneRect().adjusted(halfW, halfH, -halfW, -halfH);
  const auto onCanvas = [&](const QPointF &local) {
    const QPointF at = mapToScene(local);
    return at.x() >= room.left() && at.x() <= room.right() && at.y() >= room.top() &&
           at.y() <= room.bottom();
  };
  const auto clampedIn = [&](const QPointF &local) {
    const QPointF at = mapToScene(local);
    return mapFromScene(
        QPointF(std::clamp(at.x(), room.left(), std::max(room.left(), room.right())),
                std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom()))));
  };
  std::array<bool, 3> placed{};
  QList<QPointF> taken;
  const auto isFree = [&](const QPointF &local) {
    const QPointF at = mapToScene(local);
    for (const QPointF &other : std::as_const(taken))
      if (QLineF(at, mapToScene(other)).length() < handleSize_)
        return false;
    return true;
  };
  // First the handles whose own corner is on the canvas.
  for (int h = 0; h < 3; ++h)
    if (onCanvas(corners[wanted[h]])) {
      centres[h] = corners[wanted[h]];
      placed[h] = true;
      taken << centres[h];
    }
  // Then the others: the nearest free corner on the canvas, else their own
  // corner brought onto the canvas, else the nearest free such place.
  for (int h = 0; h < 3; ++h) {
    if (placed[h])
      continue;
    const QPointF own = mapToScene(corners[wanted[h]]);
    std::optional<QPointF> best;
    const auto consider = [&](const QPointF &local) {
      if (!isFree(local))
        return;
      if (!best ||
          QLineF(own, mapToScene(local)).length() < QLineF(own, mapToScene(*best)).length())
        best = local;
    };
    for (const QPointF &corner : corners)
      if (onCanvas(corner))
        consider(corner);
    if (!best && isFree(clampedIn(corners[wanted[h]])))
      best = clampedIn(corners[wanted[h]]);
    if (!best)
      for (const QPointF &corner : corners)
        consider(clampedIn(corner));
    centres[h] = best.value_or(clampedIn(corners[wanted[h]]));
    taken << centres[h];
  }
  return centres;
}

QRectF StickerContainer::handleRect(Handle handle) const {
  const QPointF centre = handleCentres()[int(handle)];
  const qreal extent = handleExtent();
  return {centre.x() - extent / 2, centre.y() - extent / 2, extent, extent};
}

QRectF StickerContainer::boundingRect() const {
  const qreal half = handleExtent() / 2;
  QRectF bounds = contentRect().adjusted(-half, -half, half, half);
  for (Handle handle : {Handle::Close, Handle::Flip, Handle::Rotate})
    bounds |= handleRect(handle);
  return bounds;
}

QPainterPath StickerContainer::shape() const {
  // The content and a margin round it, and the handles wherever they are.
  QPainterPath path;
  const qreal half = handleExtent() / 2;
  path.addRect(contentRect().adjusted(-half, -half, half, half));
  if (handlesShown_)
    for (Handle handle : {Handle::Close, Handle::Flip, Handle::Rotate})
      path.addRect(handleRect(handle));
  path.setFillRule(Qt::WindingFill);
  return path;
}

QVariant StickerContainer::itemChange(GraphicsItemChange change, const QVariant &value) {
  // The handles' extent follows the scale, and where they go follows the
  // place on the canvas: the bounds change with both.
  if (change == ItemScaleChange || change == ItemPositionChange || change == ItemRotationChange ||
      change == ItemTransformChange || change == ItemSceneChange)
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
