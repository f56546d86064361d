/*
 * Fades a horizontally scrolling area's viewport through an opacity mask, recomputed whenever the
 * horizontal bar's value or range changes or the viewport is resized. Each edge fades only while
 * the bar can still move that way, and the effect is off when neither can.
 */
#include "uikit/EdgeFade.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QScrollBar>

namespace parvello {

EdgeFade::EdgeFade(QAbstractScrollArea *area)
    : QObject(area), area_(area), effect_(new QGraphicsOpacityEffect(area->viewport())) {
  // Off until there is something past an edge.
  effect_->setEnabled(false);
  area->viewport()->setGraphicsEffect(effect_);
  area->viewport()->installEventFilter(this);
  QScrollBar *bar = area->horizontalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, &EdgeFade::update);
  connect(bar, &QScrollBar::rangeChanged, this, &EdgeFade::update);
  update();
}

bool EdgeFade::eventFilter(QObject *watched, QEvent *event) {
  // The gradient is in viewport pixels, so a new width needs a new mask.
  if (watched == area_->viewport() && event->type() == QEvent::Resize)
    update();
  return QObject::eventFilter(watched, event);
}

void EdgeFade::update() {
  const QScrollBar *bar = area_->horizontalScrollBar();
  left_ = bar->value() > bar->minimum();
  right_ = bar->value() < bar->maximum();
  effect_->setEnabled(left_ || right_);
  if (!left_ && !right_)
    return;
  const qreal width = area_->viewport()->width();
  if (width <= 0)
    return;
  // Fraction of the width each fade covers: width 400 gives 28 / 400 = 0.07, and width 80 caps the
  // fade at a quarter, 20 / 80 = 0.25.
  const qreal fade = qMin<qreal>(kWidthPt, width / 4) / width;
  QLinearGradient mask(0, 0, width, 0);
  // An edge with nothing beyond it stays fully opaque.
  mask.setColorAt(0, left_ ? Qt::transparent : Qt::black);
  mask.setColorAt(fade, Qt::black);
  mask.setColorAt(1 - fade, Qt::black);
  mask.setColorAt(1, right_ ? Qt::transparent : Qt::black);
  effect_->setOpacityMask(mask);
}

} // namespace parvello
