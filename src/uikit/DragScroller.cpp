/*
 * Turns mouse presses, moves and releases into one-way scrolling of a scroll area's bar. The
 * caller feeds each event in order; press records the start, move drags once past the drag
 * distance, and release may start a glide. The direction callback is asked afresh each time, so
 * the axis can change between gestures. A glide runs the bar from its value to a target with a
 * decelerating animation, and any new press stops it.
 */
#include "uikit/DragScroller.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVariantAnimation>

namespace parvello {

namespace {
// A release this long after the last movement is a stop, not a flick.
constexpr quint64 kFlickWindowMs = 80;
constexpr qreal kMinFlickSpeed = 0.3; // points per millisecond
} // namespace

DragScroller::DragScroller(QAbstractScrollArea *area, Direction direction, QObject *parent)
    : QObject(parent), area_(area), direction_(std::move(direction)),
      glide_(new QVariantAnimation(this)) {
  glide_->setDuration(kGlideMs);
  glide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    // Only a running glide moves the bar, so values the animation reports while stopped leave the
    // bar alone.
    if (glide_->state() == QAbstractAnimation::Running)
      bar()->setValue(qRound(value.toReal()));
  });
}

QScrollBar *DragScroller::bar() const {
  return direction_() == Qt::Horizontal ? area_->horizontalScrollBar() : area_->verticalScrollBar();
}

qreal DragScroller::along(const QPointF &p) const {
  return direction_() == Qt::Horizontal ? p.x() : p.y();
}

bool DragScroller::isGliding() const {
  return glide_->state() == QAbstractAnimation::Running;
}

void DragScroller::stopGliding() {
  glide_->stop();
}

void DragScroller::press(const QMouseEvent *event) {
  // Touching gliding content stops it where it is.
  stopGliding();
  pressed_ = true;
  dragging_ = false;
  // Only the coordinate along the scroll axis is kept, in global coordinates.
  pressPos_ = lastPos_ = along(event->globalPosition());
  lastTime_ = event->timestamp();
  pressValue_ = bar()->value();
  velocity_ = 0;
}

bool DragScroller::move(const QMouseEvent *event) {
  if (!pressed_ || !(event->buttons() & Qt::LeftButton))
    return false;
  const qreal pos = along(event->globalPosition());
  // Below the drag distance the gesture may still be a tap, so nothing scrolls and false is
  // returned.
  if (!dragging_ && std::abs(pos - pressPos_) < QApplication::startDragDistance())
    return false;
  dragging_ = true;
  // Events within the same millisecond keep the last speed; synthesised
  // events carry no time at all and never glide.
  const quint64 time = event->timestamp();
  if (time > lastTime_) {
    // Speed from the last two samples: 12 points in 8 ms gives 1.5 points per millisecond.
    velocity_ = (pos - lastPos_) / qreal(time - lastTime_);
    lastPos_ = pos;
    lastTime_ = time;
  }
  // The content follows the finger: from value 200, dragging 30 points down sets 170.
  bar()->setValue(qRound(pressValue_ - (pos - pressPos_)));
  return true;
}

bool DragScroller::release(const QMouseEvent *event) {
  if (!pressed_)
    return false;
  pressed_ = false;
  const bool wasDrag = dragging_;
  dragging_ = false;
  // The timestamp check comes first so the unsigned subtraction cannot wrap; a release later than
  // kFlickWindowMs after the last move, or slower than kMinFlickSpeed, just stops.
  if (wasDrag && event->timestamp() >= lastTime_ &&
      event->timestamp() - lastTime_ <= kFlickWindowMs && std::abs(velocity_) >= kMinFlickSpeed)
    glide(velocity_);
  return wasDrag;
}

void DragScroller::glide(qreal velocity) {
  const int from = bar()->value();
  // A finger moving up at 1.2 points per millisecond from 500 aims at 500 + 1.2 × 250 = 800,
  // clamped to the bar's range.
  const int to =
      std::clamp(qRound(from - velocity * kGlideReachMs), bar()->minimum(), bar()->maximum());
  // Already at an end, there is nothing to animate.
  if (to == from)
    return;
  glide_->setStartValue(qreal(from));
  glide_->setEndValue(qreal(to));
  glide_->start();
}

} // namespace parvello
