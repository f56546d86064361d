/*
 * Shows a dimming overlay over a screen that swallows input and draws a spinner with a status
 * line. of finds the screen's overlay or makes one. showStatus covers the screen and takes focus
 * at once, then either draws now or starts the appear_ timer. appear sets drawn_ and starts turn_,
 * which steps the spinner every kTurnMs, and dismiss stops both timers and hides.
 */
#include "editor/ProgressOverlay.h"

#include "uikit/PhoneStyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace parvello {

namespace {

constexpr int kSpinnerSizePt = 36;
constexpr int kDegreesPerTurn = 12;

} // namespace

ProgressOverlay::ProgressOverlay(QWidget *screen)
    : QWidget(screen), appear_(new QTimer(this)), turn_(new QTimer(this)) {
  setObjectName(QStringLiteral("progressOverlay"));
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  hide();
  appear_->setSingleShot(true);
  connect(appear_, &QTimer::timeout, this, &ProgressOverlay::appear);
  connect(turn_, &QTimer::timeout, this, [this] {
    // Each tick adds 12 degrees and wraps at 360, so one full turn takes 30 ticks of 16 ms, about
    // half a second.
    angle_ = (angle_ + kDegreesPerTurn) % 360;
    update();
  });
}

ProgressOverlay *ProgressOverlay::of(QWidget *screen) {
  // Only direct children are searched, so an overlay belonging to a nested widget is not reused.
  auto *overlay = screen->findChild<ProgressOverlay *>(QString(), Qt::FindDirectChildrenOnly);
  return overlay ? overlay : new ProgressOverlay(screen);
}

void ProgressOverlay::showStatus(const QString &status, int appearAfterMs) {
  status_ = status;
  // The size is taken again on each call, so the overlay follows the screen's current size.
  setGeometry(parentWidget()->rect());
  show();
  raise();
  setFocus();
  if (appearAfterMs <= 0) {
    appear_->stop();
    appear();
  } else if (!drawn_) {
    appear_->start(appearAfterMs);
  }
}

void ProgressOverlay::appear() {
  drawn_ = true;
  turn_->start(kTurnMs);
  update();
}

void ProgressOverlay::dismiss() {
  appear_->stop();
  turn_->stop();
  drawn_ = false;
  hide();
}

void ProgressOverlay::paintEvent(QPaintEvent *) {
  // Until the overlay appears it is visible but paints nothing, so it blocks input without
  // showing.
  if (!drawn_)
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(0, 0, 0, kMaskAlpha));
  // A rounded card with the spinner and the status under it.
  const QRectF card(width() / 2.0 - 70, height() / 2.0 - 50, 140, 100);
  painter.setPen(Qt::NoPen);
  painter.setBrush(phone::raisedPanel());
  painter.drawRoundedRect(card, 12, 12);
  const QRectF spinner(card.center().x() - kSpinnerSizePt / 2.0, card.top() + 16, kSpinnerSizePt,
                       kSpinnerSizePt);
  QPen ring(phone::track(), 4, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(ring);
  painter.drawEllipse(spinner);
  ring.setColor(phone::accent());
  painter.setPen(ring);
  // Qt counts sixteenths of a degree, anticlockwise: turn clockwise.
  painter.drawArc(spinner, -angle_ * 16, 100 * 16);
  painter.setPen(phone::text());
  QFont font = this->font();
  font.setPixelSize(13);
  painter.setFont(font);
  painter.drawText(QRectF(card.left(), spinner.bottom() + 8, card.width(), 24), Qt::AlignCenter,
                   status_);
}

// Nothing under the overlay gets a touch, a wheel turn or a key.
void ProgressOverlay::mousePressEvent(QMouseEvent *event) {
  event->accept();
}
void ProgressOverlay::mouseReleaseEvent(QMouseEvent *event) {
  event->accept();
}
void ProgressOverlay::mouseDoubleClickEvent(QMouseEvent *event) {
  event->accept();
}
void ProgressOverlay::wheelEvent(QWheelEvent *event) {
  event->accept();
}
void ProgressOverlay::keyPressEvent(QKeyEvent *event) {
  event->accept();
}

} // namespace parvello
