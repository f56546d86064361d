/*
 * Builds a bottom sheet for a tool. The constructor lays out the header across the screen's width,
 * addArea stacks areas below it, and finish fixes the height and makes the BottomConstraint that
 * slideIn and slideOut drive. finish must run before either slide, since constraint_ is null until
 * then.
 */
#include "editor/EditorPanel.h"

#include "services/DeviceProfile.h"
#include "uikit/LineIcon.h"
#include "uikit/PhoneStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace parvello {

namespace {
QToolButton *headerButton(LineIcon::Glyph glyph, const QString &name, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(LineIcon::icon(glyph));
  button->setIconSize(QSize(22, 22));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(phone::flatToolButtonSheet(18));
  return button;
}
} // namespace

EditorPanel::EditorPanel(const QString &title, bool hasCancel, QWidget *screen) : QWidget(screen) {
  const int width = screen->width();
  resize(width, kHeaderHeight);
  title_ = new QLabel(title, this);
  title_->setAlignment(Qt::AlignCenter);
  QFont font = title_->font();
  font.setPixelSize(13);
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  title_->setFont(font);
  title_->setStyleSheet(phone::labelSheet(phone::dimText()));
  // 60 points stay free on each side for the buttons; e.g. a 390-point screen gives a 270-point
  // title.
  title_->setGeometry(60, 0, width - 120, kHeaderHeight);

  done_ = headerButton(LineIcon::Done, QStringLiteral("done"), this);
  // Placed 12 points from the right edge, mirroring Cancel's 12 at the left.
  done_->setGeometry(width - 52, 4, 40, 36);
  if (hasCancel) {
    cancel_ = headerButton(LineIcon::Close, QStringLiteral("cancel"), this);
    cancel_->setGeometry(12, 4, 40, 36);
  }
}

QWidget *EditorPanel::addArea(int height, const QString &objectName) {
  auto *area = new QWidget(this);
  area->setObjectName(objectName);
  // nextY_ starts at the header's bottom: a first area 80 high sits at y 44, the next at 124.
  area->setGeometry(0, nextY_, width(), height);
  nextY_ += height;
  return area;
}

void EditorPanel::finish(qreal hiddenConstant) {
  // Height is the stacked areas plus the safe bottom inset plus 6 points.
  resize(width(), nextY_ + DeviceProfile::current().safeBottomPt() + 6);
  hidden_ = hiddenConstant;
  constraint_ = new BottomConstraint(hiddenConstant, this);
  constraint_->bindView(this);
}

void EditorPanel::slideIn() {
  constraint_->show();
}

void EditorPanel::slideOut(int durationMs, const QEasingCurve &curve) {
  constraint_->hide(hidden_, durationMs, curve);
}

void EditorPanel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = 16;
  QPainterPath sheet;
  // The sheet runs one radius below the widget, so only its top corners show rounded.
  sheet.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
  painter.fillPath(sheet, phone::panel());
  // A hairline under the header.
  painter.setPen(QPen(phone::hairline(), 1));
  // Drawn at y 43.5 so the 1-pixel line covers one pixel row, inset 16 points at each end.
  painter.drawLine(QPointF(16, kHeaderHeight - 0.5), QPointF(width() - 16, kHeaderHeight - 0.5));
}

} // namespace parvello
