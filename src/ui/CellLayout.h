#pragma once

#include <QRect>

namespace parvello {

class ImageView;
class Label;

// The shared arrangement of the icon-and-title cells.
class CellLayout {
public:
  // Icon centred in the upper part, one line of title below it; in a cell
  // too short for both at full size the icon shrinks (down to kMinIconSide).
  static void placeIconAndTitle(const QRect &bounds, ImageView *icon, Label *title);
  // White, centred, single-line title of `sizePt` points that shrinks to fit.
  static void styleTitle(Label *title, int sizePt);

  static constexpr int kIconSide = 30;
  static constexpr int kTitleHeight = 16;
  static constexpr int kMinIconSide = 20;
  static constexpr int kCompactGap = 2;
  static constexpr int kCompactMargin = 2;
};

} // namespace parvello
