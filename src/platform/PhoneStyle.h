#pragma once

#include "platform/Assets.h"

#include <QColor>
#include <QFont>

namespace parvello::phone {

// The shell's palette: near-black screens, panels a shade lighter, white text,
// one accent colour for what is chosen or primary.
inline QColor background() {
  return {11, 11, 13};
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
inline QColor text() {
  return {255, 255, 255};
}
inline QColor secondaryText() {
  return {255, 255, 255, 166};
}
inline QColor accent() {
  return {242, 32, 108};
}
inline QColor scrim() {
  return {0, 0, 0, 120};
}

// The shell's typeface at a size in points (one logical pixel each).
inline QFont font(qreal sizePt, bool bold = false) {
  QFont face = Assets::font(QStringLiteral("Poppins-Medium"), sizePt);
  face.setBold(bold);
  return face;
}

// Top inset of a screen: the status-bar band, taller on notched phones.
inline int statusBarHeight(int screenHeightPt) {
  return screenHeightPt >= 812 ? 44 : 20;
}

} // namespace parvello::phone
