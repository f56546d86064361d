/*
 * Turns one number, the panel's bottom offset, into the bound view's y position. Every change goes
 * through apply(), which stores the value, repositions the view and emits constantChanged. Event
 * filters on the view and its parent reposition it on resizes. Animations reuse one
 * QVariantAnimation that runs from the current value to target_.
 */
#include "uikit/BottomConstraint.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

namespace parvello {

namespace {
// One cubic segment from (0,0) to (1,1) with the two given control points.
QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}
} // namespace

BottomConstraint::BottomConstraint(qreal constant, QObject *parent)
    : QObject(parent), constant_(constant), target_(constant),
      animation_(new QVariantAnimation(this)) {
  // Reconfiguring a stopped animation re-evaluates it at its old time; only
  // values of a running animation are real.
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    if (animation_->state() == QAbstractAnimation::Running)
      apply(value.toReal());
  });
  connect(animation_, &QVariantAnimation::finished, this, [this] {
    // Landing on target_ makes the end exact, whatever the last animated value was.
    apply(target_);
    Q_EMIT animationFinished();
  });
}

QEasingCurve BottomConstraint::easeIn() {
  return bezier(0.42, 0.0, 1.0, 1.0);
}
QEasingCurve BottomConstraint::easeOut() {
  return bezier(0.0, 0.0, 0.58, 1.0);
}
QEasingCurve BottomConstraint::easeInOut() {
  return bezier(0.42, 0.0, 0.58, 1.0);
}

bool BottomConstraint::isAnimating() const {
  return animation_->state() == QAbstractAnimation::Running;
}

void BottomConstraint::setConstant(qreal value) {
  animation_->stop();
  target_ = value;
  apply(value);
}

void BottomConstraint::animateTo(qreal value, int durationMs, const QEasingCurve &curve) {
  // Stopping first keeps the value reached so far: the new animation starts
  // from the panel's current place, not from the old target.
  animation_->stop();
  target_ = value;
  // Adding 1 lets qFuzzyCompare work when either side is 0, where comparing the raw values would
  // fail. A zero duration or no distance applies the value and emits animationFinished at once,
  // synchronously.
  if (durationMs <= 0 || qFuzzyCompare(constant_ + 1.0, value + 1.0)) {
    apply(value);
    Q_EMIT animationFinished();
    return;
  }
  animation_->setStartValue(constant_);
  animation_->setEndValue(value);
  animation_->setDuration(durationMs);
  animation_->setEasingCurve(curve);
  animation_->start();
}

void BottomConstraint::show() {
  animateTo(0, kShowMs, easeIn());
}

void BottomConstraint::hide(qreal value, int durationMs, const QEasingCurve &curve) {
  animateTo(value, durationMs, curve);
}

// The filters come off the old view and its parent before going onto the new ones; a null view
// only unbinds.
void BottomConstraint::bindView(QWidget *view) {
  if (view_)
    view_->removeEventFilter(this);
  if (view_ && view_->parentWidget())
    view_->parentWidget()->removeEventFilter(this);
  view_ = view;
  if (!view_)
    return;
  view_->installEventFilter(this);
  if (view_->parentWidget())
    view_->parentWidget()->installEventFilter(this);
  placeView();
}

bool BottomConstraint::eventFilter(QObject *watched, QEvent *event) {
  if (view_) {
    const bool parentResized = watched == view_->parentWidget() && event->type() == QEvent::Resize;
    const bool viewResized = watched == view_ && event->type() == QEvent::Resize;
    if (parentResized || viewResized)
      placeView();
    if (watched == view_ && event->type() == QEvent::ParentChange && view_->parentWidget()) {
      view_->parentWidget()->installEventFilter(this);
      placeView();
    }
  }
  return QObject::eventFilter(watched, event);
}

void BottomConstraint::apply(qreal value) {
  // An unchanged value neither moves the view nor emits a signal.
  if (constant_ == value)
    return;
  constant_ = value;
  placeView();
  Q_EMIT constantChanged(value);
}

void BottomConstraint::placeView() {
  if (!view_ || !view_->parentWidget())
    return;
  const int parentHeight = view_->parentWidget()->height();
  // With a 600-point parent, a 200-point view and a constant of 300, y = 600 - 200 + 300 = 700,
  // fully below the parent; a constant of 0 gives 400, flush with the parent's bottom.
  const int y = parentHeight - view_->height() + qRound(constant_);
  if (view_->y() != y)
    view_->move(view_->x(), y);
}

} // namespace parvello
