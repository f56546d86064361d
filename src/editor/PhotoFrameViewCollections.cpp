// The editor is data source and delegate of its tool menu.
#include "editor/PhotoFrameView.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/MainBtnsCell.h"
#include "uikit/PhoneStyle.h"

namespace parvello {

int PhotoFrameView::numberOfItemsInSection(CollectionView *, int) {
  return int(commonTextArr_.size());
}

CollectionViewCell *PhotoFrameView::cellForItemAtIndex(CollectionView *collectionView, int index) {
  auto *cell = static_cast<MainBtnsCell *>(
      collectionView->dequeueReusableCell(MainBtnsCell::kReuseIdentifier, index));
  cell->btnTextLbl->setText(commonTextArr_.value(index));
  // The menu font at the size the cell's label already has.
  const QFont current = cell->btnTextLbl->font();
  QFont font =
      Assets::font(Catalogues::kMenuFont, current.pointSizeF() > 0 ? current.pointSizeF() : 11);
  if (current.pixelSize() > 0)
    font.setPixelSize(current.pixelSize());
  cell->btnTextLbl->setFont(font);
  // Before the first tool choice no tool looks selected, not even item 0.
  const bool selected = index == int(mainCollectBtnIndex_) && isFirst_ == false;
  cell->btnImageView->setImage(
      Assets::image(selected ? commonImg1Arr_.value(index) : commonImgArr_.value(index)));
  cell->btnTextLbl->setTextColor(selected ? phone::accent() : QColor(Qt::white));
  return cell;
}

void PhotoFrameView::didSelectItemAtIndex(CollectionView *, int index) {
  if (index >= 0 && index <= int(ToolMenuItem::Gallery))
    chooseTool(ToolMenuItem(index));
}

} // namespace parvello
