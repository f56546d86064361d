/*
 * Builds a flat word button whose text takes the phone palette's accent colour when `primary` and
 * the plain text colour otherwise, with its own colours when pressed or disabled.
 */
#include "uikit/TextButton.h"

#include "uikit/PhoneStyle.h"

namespace parvello {

TextButton::TextButton(const QString &text, bool primary, QWidget *parent)
    : QPushButton(text, parent) {
  setFont(phone::font(15, primary));
  setCursor(Qt::PointingHandCursor);
  // Clicking it leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                               " padding: 0 8px; }"
                               "QPushButton:pressed { color: %2; }"
                               "QPushButton:disabled { color: %3; }")
                    .arg(phone::css(primary ? phone::accent() : phone::text()),
                         phone::css(phone::secondaryText()), phone::css(phone::hintText())));
}

} // namespace parvello
