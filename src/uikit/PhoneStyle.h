#pragma once

#include "services/Assets.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace parvello::phone {

// The app's palette, the one place its colours are written: near-black
// screens, panels a shade lighter, white text, one accent colour for what is
// chosen or primary. Style sheets are built from it with the helpers below.
inline QColor background() {
  return {11, 11, 13};
}
// Bars laid over a photo: the background, partly see-through.
inline QColor translucentBar() {
  return {11, 11, 13, 190};
}
// Where a camera picture will appear.
inline QColor previewBackground() {
  return {20, 20, 23};
}
inline QColor panel() {
  return {28, 28, 31};
}
inline QColor raisedPanel() {
  return {44, 44, 48};
}
inline QColor separator() {
  return {255, 255, 255, 28};
}
// A hairline on a panel, and the wash under a hovered row.
inline QColor hairline() {
  return {255, 255, 255, 20};
}
// Under a button while it is held down.
inline QColor pressedHighlight() {
  return {255, 255, 255, 28};
}
// The ring of an unchosen round option.
inline QColor outline() {
  return {255, 255, 255, 60};
}
// The unfilled part of a slider's track.
inline QColor track() {
  return {255, 255, 255, 70};
}
inline QColor text() {
  return {255, 255, 255};
}
// Icons and labels on bars: white, a touch softer than text.
inline QColor iconTint() {
  return {255, 255, 255, 215};
}
// Panel titles and alert messages.
inline QColor dimText() {
  return {255, 255, 255, 200};
}
inline QColor secondaryText() {
  return {255, 255, 255, 166};
}
// Hints on an empty area and controls that can't be used now.
inline QColor hintText() {
  return {255, 255, 255, 110};
}
inline QColor accent() {
  return {242, 32, 108};
}
// The accent as a faint wash behind a chosen option.
inline QColor accentWash() {
  return {242, 32, 108, 40};
}
inline QColor scrim() {
  return {0, 0, 0, 120};
}
// Behind the text entry: dark enough to read white type on any photo.
inline QColor deepScrim() {
  return {0, 0, 0, 215};
}

// A colour as a style-sheet value, "rgba(r,g,b,a)".
inline QString css(const QColor &colour) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}
// `selector { background: colour; }`.
inline QString backgroundSheet(const QString &selector, const QColor &colour) {
  return QStringLiteral("%1 { background: %2; }").arg(selector, css(colour));
}
// Text in `colour` on whatever lies behind it.
inline QString labelSheet(const QColor &colour) {
  return QStringLiteral("color: %1; background: transparent;").arg(css(colour));
}
// A borderless tool button that shows a rounded highlight while held down.
inline QString flatToolButtonSheet(int pressedRadiusPx) {
  return QStringLiteral("QToolButton { border: none; background: transparent; }"
                        "QToolButton:pressed { background: %1; border-radius: %2px; }")
      .arg(css(pressedHighlight()))
      .arg(pressedRadiusPx);
}

// The shell's typeface at a size in points (one logical pixel each).
inline QFont font(qreal sizePt, bool bold = false) {
  QFont face = Assets::font(QStringLiteral("Poppins-Medium"), sizePt);
  face.setBold(bold);
  return face;
}

} // namespace parvello::phone
