/*
 * Presents the sticker catalogue as a category strip over a grid, acting as the grid's data source
 * and delegate. Choosing a grid cell places a new picture sticker through the registry. open
 * remembers the current selection and starts a fresh list of placed stickers, so cancel can close
 * just those and restore the earlier selection, while the done button only hides the panel. The
 * shown category lives in parameters_.stickerArray, which the grid reads on each reload.
 */
#include "editor/StickersTool.h"

#include "editor/CanvasImageView.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/StickerCell.h"
#include "ui/StripItems.h"
#include "uikit/CollectionView.h"

#include <QAbstractButton>

namespace parvello {

namespace {
constexpr qreal kStickerSide = 100;
// A grid cell; it shows its sticker reduced to what the cell needs.
constexpr QSizeF kCellSizePt(78, 78);
} // namespace

void StickersTool::prefetchPictures() {
  StripItems::prefetchThumbnails(Catalogues::sticker2DArray().value(0), kCellSizePt);
}

StickersTool::StickersTool(EditorCanvas &canvas, StickerRegistry &stickers, QWidget *screen)
    : EditorTool(screen), canvas_(canvas),
      stickers_(stickers), parameters_{Catalogues::stickCatArr(), Catalogues::sticker2DArray(),
                                       Catalogues::sticker2DArray().value(0)},
      panel_(new EditorPanel(QStringLiteral("STICKERS"), false, screen)) {
  // The category strip, then the grid of the shown category.
  stickerCatView_ = panel_->addArea(50, QStringLiteral("stickerCatView"));
  stickerCollection_ = EditorWidgets::collection(
      QStringLiteral("stickerCollection"),
      panel_->addArea(96, QStringLiteral("stickerCollectionArea")), kCellSizePt, 15);
  panel_->finish(EditorPanel::kHidden);
  stickerCollection_->registerClass<StickerCell>(StickerCell::kReuseIdentifier);
  stickerCollection_->setDataSource(this);
  stickerCollection_->setDelegate(this);
  // The grid first loads the first category, which the initializer chose, before any category
  // strip exists.
  stickerCollection_->reloadData();
  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { stickerDone(); });
}

void StickersTool::open() {
  placed_.clear();
  openedSelection_ = stickers_.selectedStickerView();
  panel_->slideIn();
}

void StickersTool::cancel() {
  // QPointer turns a sticker deleted since placing into null. close reports each remaining one to
  // the registry, which unlists it and deletes it later, so the loop never touches a freed
  // container.
  for (const QPointer<StickerContainer> &sticker : std::as_const(placed_))
    if (sticker && sticker->scene())
      sticker->close();
  placed_.clear();
  // The earlier selection comes back only if it still exists and is on a scene. Otherwise nothing
  // is selected and every handle is hidden.
  stickers_.selectSticker(openedSelection_ && openedSelection_->scene() ? openedSelection_.data()
                                                                        : nullptr);
  panel_->slideOut(EditorPanel::kSlowHideMs);
}

void StickersTool::setUpStrips() {
  stickerScrollView_ = EditorWidgets::strip(
      stickerCatView_, StripLayouts::stickerCategories(parameters_.stickCatArr, [this](int tag) {
        // The strip hands over the tapped item's tag, and the button is looked up by it so that
        // stickCatTapped can read the tag back from the button.
        stickCatTapped(stickerScrollView_->item(tag));
      }));
}

int StickersTool::stickerScrollViewCount() const {
  return stickerScrollView_ ? stickerScrollView_->itemCounter() : 0;
}

BottomConstraint *StickersTool::stickerViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void StickersTool::stickCatTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  // A tag past the catalogue yields an empty list from QList::value, so the grid shows no cells
  // instead of failing.
  parameters_.stickerArray = parameters_.sticker2DArray.value(sender->tag());
  stickerCollection_->reloadData();
}

void StickersTool::placeSticker(const QString &name) {
  auto *content = new CanvasImageView(QSizeF(kStickerSide, kStickerSide));
  content->setImage(Assets::image(name));
  content->setContentMode(CanvasImageView::ContentMode::AspectFit);
  // The content carries the same number that place gives the container as its tag, because count()
  // is read before place increments it. For example, the first sticker's content and container
  // both carry 1.
  content->setData(0, stickers_.count());
  auto *container = new StickerContainer(content);
  const QSizeF size = canvas_.canvasSize();
  // For example, a 1080 by 1350 canvas puts the sticker's centre at (540, 675).
  container->setCenter(QPointF(size.width() * 0.5, size.height() * 0.5));
  stickers_.place(container, StickerRegistry::Kind::Picture);
  placed_.append(container);
}

void StickersTool::stickerDone() {
  panel_->slideOut(EditorPanel::kSlowHideMs);
}

int StickersTool::numberOfItemsInSection(CollectionView *, int) {
  return int(parameters_.stickerArray.size());
}

CollectionViewCell *StickersTool::cellForItemAtIndex(CollectionView *collectionView, int index) {
  auto *cell = static_cast<StickerCell *>(
      collectionView->dequeueReusableCell(StickerCell::kReuseIdentifier, index));
  cell->stickerImageView->setImage(
      StripItems::thumbnail(parameters_.stickerArray.value(index), kCellSizePt));
  return cell;
}

void StickersTool::didSelectItemAtIndex(CollectionView *, int index) {
  placeSticker(parameters_.stickerArray.value(index));
}

} // namespace parvello
