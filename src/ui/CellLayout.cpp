#include "ui/CellLayout.h"

#include "uikit/ImageView.h"
#include "uikit/Label.h"

#include <algorithm>

namespace parvello {

void CellLayout::placeIconAndTitle(const QRect &bounds, ImageView *icon, Label *title) {
  // A short cell (a compact menu) brings the icon closer and makes it smaller
  // rather than cut the title off.
  const int room = bounds.height() - kTitleHeight - 2 * kCompactMargin;
  const int gap = room >= kIconSide + 6 ? 6 : kCompactGap;
  const int side = std::clamp(room - gap, kMinIconSide, kIconSide);
  const int block = side + gap + kTitleHeight;
  const int top = bounds.top() + std::max(0, (bounds.height() - block) / 2);
  icon->setGeometry(bounds.left() + (bounds.width() - side) / 2, top, side, side);
  title->setGeometry(bounds.left() + 2, top + side + gap, bounds.width() - 4, kTitleHeight);
}

void CellLayout::styleTitle(Label *title, int sizePt) {
  QFont font = title->font();
  // One point of the phone is one logical pixel of the window.
  font.setPixelSize(sizePt);
  title->setFont(font);
  title->setAlignment(Qt::AlignCenter);
  title->setTextColor(Qt::white);
  title->setAdjustsFontSizeToFitWidth(true);
}

} // namespace parvello
