/*
 * Turns mouse, wheel, touchpad and touch-screen input on the canvas viewport into moves, zooms and
 * turns of the photo. An event filter on the viewport sends each event to a handler, and every
 * handler ends in pan, pinch or rotate, which change the photo's centre or transform by that one
 * step's amount. A left-button drag carries dragging_ and last_ from press through move to
 * release. A press over a sticker starts no drag and is left to the scene.
 */
#include "editor/PhotoGestures.h"

#include "editor/CanvasImageView.h"
#include "editor/StickerContainer.h"

#include <QGestureEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>
#include <QtMath>
#include <cmath>

namespace parvello {

PhotoGestures::PhotoGestures(QGraphicsView &canvas, CanvasImageView &photo, QObject *parent)
    : QObject(parent), canvas_(canvas), photo_(photo) {
  // Touch and pinch input reach the viewport only once it accepts touch and grabs the pinch
  // gesture, and the filter installed on it is where every handler starts.
  canvas_.viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
  canvas_.viewport()->grabGesture(Qt::PinchGesture);
  canvas_.viewport()->installEventFilter(this);
}

void PhotoGestures::pan(const QPointF &translation) {
  photo_.setCenter(photo_.center() + translation);
}

void PhotoGestures::pinch(qreal scale) {
  // A zero or negative factor is ignored, so a step can never collapse or mirror the photo.
  if (scale > 0)
    photo_.setAffineTransform(photo_.affineTransform().scale(scale, scale));
}

void PhotoGestures::rotate(qreal radians) {
  photo_.setAffineTransform(photo_.affineTransform().rotateRadians(radians));
}

bool PhotoGestures::eventFilter(QObject *watched, QEvent *event) {
  // Events on any other object pass through untouched.
  if (watched != canvas_.viewport())
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    return press(static_cast<QMouseEvent *>(event));
  case QEvent::MouseMove:
    return move(static_cast<QMouseEvent *>(event));
  case QEvent::MouseButtonRelease:
    // Only a release that ends this filter's own drag is consumed; any other release goes on to
    // the scene.
    if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && dragging_) {
      dragging_ = false;
      return true;
    }
    return false;
  case QEvent::Wheel:
    return wheel(static_cast<QWheelEvent *>(event));
  case QEvent::NativeGesture:
    return nativeGesture(static_cast<QNativeGestureEvent *>(event));
  case QEvent::Gesture:
    return gesture(static_cast<QGestureEvent *>(event));
  default:
    return false;
  }
}

bool PhotoGestures::onSticker(const QPoint &viewportPoint) const {
  // The hit item may be a sticker's content, so each item's parents are walked up to find a
  // container.
  for (QGraphicsItem *item : canvas_.items(viewportPoint))
    for (QGraphicsItem *up = item; up; up = up->parentItem())
      if (dynamic_cast<StickerContainer *>(up))
        return true;
  return false;
}

bool PhotoGestures::press(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || onSticker(event->position().toPoint()))
    return false;
  dragging_ = true;
  last_ = canvas_.mapToScene(event->position().toPoint());
  // The scene sees the press too (it deselects nothing by it); the moves that
  // follow are the photo's.
  return false;
}

bool PhotoGestures::move(QMouseEvent *event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton))
    return false;
  const QPointF at = canvas_.mapToScene(event->position().toPoint());
  pan(at - last_);
  last_ = at;
  return true;
}

bool PhotoGestures::wheel(QWheelEvent *event) {
  const QPoint delta = event->angleDelta();
  // A wheel that scrolls only sideways still counts, through its x units.
  const int units = delta.y() != 0 ? delta.y() : delta.x();
  if (units == 0)
    return false;
  // For example, 240 units make 2 notches, which zoom by 1.2 × 1.2 = 1.44 or, with Shift or Ctrl,
  // turn by 30 degrees; a fine 60-unit step zooms by about 1.095.
  const qreal notches = units / 120.0;
  if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
    rotate(qDegreesToRadians(kDegreesPerNotch * notches));
  else
    pinch(std::pow(kZoomPerNotch, notches));
  return true;
}

bool PhotoGestures::nativeGesture(QNativeGestureEvent *event) {
  switch (event->gestureType()) {
  case Qt::ZoomNativeGesture:
    // The value is the change in magnification, so 0.05 zooms by a factor of 1.05.
    pinch(1 + event->value());
    return true;
  case Qt::RotateNativeGesture:
    // The touchpad reports degrees, positive clockwise on the screen.
    rotate(qDegreesToRadians(event->value()));
    return true;
  default:
    return false;
  }
}

bool PhotoGestures::gesture(QGestureEvent *event) {
  auto *pinchGesture = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
  if (!pinchGesture)
    return false;
  // Two fingers move, zoom and turn the photo in one gesture.
  const QPinchGesture::ChangeFlags changed = pinchGesture->changeFlags();
  if (changed & QPinchGesture::CenterPointChanged)
    pan(pinchGesture->centerPoint() - pinchGesture->lastCenterPoint());
  if (changed & QPinchGesture::ScaleFactorChanged)
    pinch(pinchGesture->scaleFactor());
  if (changed & QPinchGesture::RotationAngleChanged)
    rotate(qDegreesToRadians(pinchGesture->rotationAngle() - pinchGesture->lastRotationAngle()));
  // Accepting the gesture and returning true keeps it from reaching anything else.
  event->accept(pinchGesture);
  return true;
}

} // namespace parvello
