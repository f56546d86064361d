/*
 * Paints the shutter on a centred square: a white ring and an inner disc that greys while the
 * button is disabled.
 */
#include "camera/CaptureButton.h"

#include "uikit/PhoneStyle.h"

#include <QPainter>

namespace parvello {

CaptureButton::CaptureButton(QWidget *parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(tr("Take photo"));
}

void CaptureButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const qreal side = qMin(width(), height());
  const QRectF outer((width() - side) / 2, (height() - side) / 2, side, side);
  // The ring is 6% of the side, at least 3: a side of 80 gives a ring of 4.8, a gap of 8.64 and a
  // disc 53.1 across, shrinking to 45.4 while pressed.
  const qreal ring = qMax(3.0, side * 0.06);
  painter.setPen(QPen(Qt::white, ring));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(outer.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
  const qreal gap = ring * (isDown() ? 2.6 : 1.8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(isEnabled() ? QColor(Qt::white) : phone::hintText());
  painter.drawEllipse(outer.adjusted(ring + gap, ring + gap, -ring - gap, -ring - gap));
}

} // namespace parvello
