#include "ui/CellLayout.h"

#include "uikit/ImageView.h"
#include "uikit/Label.h"

namespace parvello {

void CellLayout::placeIconAndTitle(const QRect &bounds, ImageView *icon, Label *title) {
  const int gap = 6;
  const int block = kIconSide + gap + kTitleHeight;
  const int top = bounds.top() + std::max(0, (bounds.height() - block) / 2);
  icon->setGeometry(bounds.left() + (bounds.width() - kIconSide) / 2, top, kIconSide, kIconSide);
  title->setGeometry(bounds.left() + 2, top + kIconSide + gap, bounds.width() - 4, kTitleHeight);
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
