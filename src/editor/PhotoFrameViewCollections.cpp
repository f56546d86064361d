// The editor is data source and delegate of the tool menu and the sticker
// grid of the current category. It tells them apart by identity.
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/MainBtnsCell.h"
#include "ui/StickerCell.h"
#include "uikit/PhoneStyle.h"

namespace parvello {

namespace {
struct CollectionMetrics {
  QSizeF itemSize;
  qreal spacing;
};
constexpr CollectionMetrics kMenuMetrics{{68, 69}, 15};
constexpr CollectionMetrics kStickerMetrics{{78, 78}, 15};
} // namespace

void PhotoFrameView::setUpCollections() {
  mainCollection->registerClass<MainBtnsCell>(MainBtnsCell::kReuseIdentifier);
  stickerCollection->registerClass<StickerCell>(StickerCell::kReuseIdentifier);
}

int PhotoFrameView::numberOfItemsInSection(CollectionView *collectionView, int) {
  if (collectionView == mainCollection)
    return int(commonTextArr.size());
  if (collectionView == stickerCollection)
    return int(stickerArray.size());
  return 0;
}

CollectionViewCell *PhotoFrameView::cellForItemAtIndex(CollectionView *collectionView, int index) {
  if (collectionView == mainCollection) {
    auto *cell = static_cast<MainBtnsCell *>(
        collectionView->dequeueReusableCell(MainBtnsCell::kReuseIdentifier, index));
    cell->btnTextLbl->setText(commonTextArr.value(index));
    // The menu font at the size the cell's label already has.
    const QFont current = cell->btnTextLbl->font();
    QFont font =
        Assets::font(Catalogues::kMenuFont, current.pointSizeF() > 0 ? current.pointSizeF() : 11);
    if (current.pixelSize() > 0)
      font.setPixelSize(current.pixelSize());
    cell->btnTextLbl->setFont(font);
    // Before the first tool choice no tool looks selected, not even item 0.
    const bool selected = index == mainCollectBtnIndex && isFirst == false;
    cell->btnImageView->setImage(
        Assets::image(selected ? commonImg1Arr.value(index) : commonImgArr.value(index)));
    cell->btnTextLbl->setTextColor(selected ? phone::accent() : QColor(Qt::white));
    return cell;
  }
  if (collectionView == stickerCollection) {
    auto *cell = static_cast<StickerCell *>(
        collectionView->dequeueReusableCell(StickerCell::kReuseIdentifier, index));
    cell->stickerImageView->setImage(Assets::image(stickerArray.value(index)));
    return cell;
  }
  return nullptr;
}

std::optional<QSizeF> PhotoFrameView::sizeForItemAtIndex(CollectionView *collectionView,
                                                         CollectionViewFlowLayout *, int) {
  if (collectionView == mainCollection)
    return kMenuMetrics.itemSize;
  if (collectionView == stickerCollection)
    return kStickerMetrics.itemSize;
  return std::nullopt;
}

std::optional<qreal> PhotoFrameView::minimumLineSpacingForSection(CollectionView *collectionView,
                                                                  CollectionViewFlowLayout *, int) {
  if (collectionView == mainCollection)
    return kMenuMetrics.spacing;
  if (collectionView == stickerCollection)
    return kStickerMetrics.spacing;
  return std::nullopt;
}

std::optional<qreal>
PhotoFrameView::minimumInteritemSpacingForSection(CollectionView *collectionView,
                                                  CollectionViewFlowLayout *layout, int section) {
  // Lines and items of a line are equally far apart.
  return minimumLineSpacingForSection(collectionView, layout, section);
}

void PhotoFrameView::didSelectItemAtIndex(CollectionView *collectionView, int index) {
  if (collectionView == mainCollection) {
    chooseTool(index);
  } else if (collectionView == stickerCollection) {
    placeSticker(stickerArray.value(index));
  }
}

} // namespace parvello
