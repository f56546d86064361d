#include "camera/CameraPanel.h"

#include "uikit/PhoneStyle.h"

#include <QPushButton>

namespace parvello {

namespace {

// Where a closed panel waits: below the controls' bottom edge (or further
// down on controls taller than this).
constexpr int kClosedTop = 300;

QPushButton *makeTextButton(const QString &text, bool primary, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setFont(phone::font(15));
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  button->setStyleSheet(
      QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }"
                     "QPushButton:pressed { color: %2; }")
          .arg(phone::css(primary ? phone::accent() : phone::text()),
               phone::css(phone::hintText())));
  return button;
}

} // namespace

CameraPanel::CameraPanel(const QString &title, QWidget *controls)
    : QWidget(controls), mainView_(nullptr),
      cancelButton_(makeTextButton(tr("Cancel"), false, this)),
      doneButton_(makeTextButton(tr("Done"), true, this)) {
  setObjectName(QStringLiteral("cameraPanel"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(phone::backgroundSheet(QStringLiteral("#cameraPanel"), phone::panel()));
  setAccessibleName(title);
  mainView_ = new QWidget(this);
  connect(cancelButton_, &QAbstractButton::clicked, this, &CameraPanel::closeRequested);
  connect(doneButton_, &QAbstractButton::clicked, this, &CameraPanel::closeRequested);
}

// The strip and the buttons take the top kHeight points; the panel's colour
// runs on to the bottom edge of the controls, under the home indicator.
int CameraPanel::fullHeight() const {
  return qMax(kHeight, parentWidget() ? parentWidget()->height() : kHeight);
}

QRect CameraPanel::openFrame() const {
  return QRect(0, 0, width(), fullHeight());
}

QRect CameraPanel::closedFrame() const {
  return QRect(0, qMax(kClosedTop, fullHeight()), width(), fullHeight());
}

void CameraPanel::layOut(int width) {
  setGeometry(0, qMax(kClosedTop, fullHeight()), width, fullHeight());
  cancelButton_->setGeometry(8, 95, 80, 40);
  doneButton_->setGeometry(width - 88, 95, 80, 40);
  mainView_->setGeometry(0, 2, width, 80);
}

} // namespace parvello
