/*
 * Wires the effects panel: a category strip above a grid of the shown category's effects, over a
 * canvas preview. Tapping a category swaps the shown lists in parameters_ and reloads the grid.
 * Tapping a grid cell blends the artwork over the document's preview base and keeps art, preview
 * and base in the pending fields. Done passes a recipe that re-blends the same art to
 * FullResolutionCommit, and cancel shows the committed photo again. isEffectTapped_ links these
 * steps: only while it is true does Done commit or cancel restore the canvas.
 */
#include "editor/EffectsTool.h"

#include "editor/CanvasImageView.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/FullResolutionCommit.h"
#include "editor/StripLayouts.h"
#include "pixels/EffectBlend.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/EffectCell.h"
#include "ui/StripItems.h"
#include "uikit/CollectionView.h"

#include <QAbstractButton>

namespace parvello {

namespace {
// A grid cell; it shows its effect's thumbnail made for that size.
constexpr QSizeF kCellSizePt(59, 78);
} // namespace

void EffectsTool::prefetchPictures() {
  // Prefetches at kCellSizePt, the same size cellForItemAtIndex requests, so both ask for the same
  // thumbnail of the first category.
  StripItems::prefetchThumbnails(Catalogues::effect2DThumbs().value(0), kCellSizePt);
}

// The shown category starts as index 0 of both lists; with an empty catalogue, value(0) yields
// empty lists and the grid shows no items.
EffectsTool::EffectsTool(EditorDocument &document, EditorCanvas &canvas, QWidget *screen)
    : EditorTool(screen), document_(document),
      canvas_(canvas), parameters_{Catalogues::effectCatArr(), Catalogues::effect2DArray(),
                                   Catalogues::effect2DThumbs(),
                                   Catalogues::effect2DArray().value(0),
                                   Catalogues::effect2DThumbs().value(0)},
      panel_(new EditorPanel(QStringLiteral("EFFECTS"), false, screen)),
      commit_(new FullResolutionCommit(document, screen)) {
  // The category strip, then the grid of the shown category.
  effectsView_ = panel_->addArea(50, QStringLiteral("effectsView"));
  // The grid area is 92 high, with 59 × 78 cells spaced 10 apart both ways.
  effectCollection_ = EditorWidgets::collection(
      QStringLiteral("effectCollection"),
      panel_->addArea(92, QStringLiteral("effectCollectionArea")), kCellSizePt, 10);
  // The panel is finished hidden; open slides it in.
  panel_->finish(EditorPanel::kHidden);
  effectCollection_->registerClass<EffectCell>(EffectCell::kReuseIdentifier);
  // The tool is the grid's data source and delegate, so both must be set before reloadData asks
  // for counts and cells.
  effectCollection_->setDataSource(this);
  effectCollection_->setDelegate(this);
  effectCollection_->reloadData();
  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { effectsDone(); });
}

bool EffectsTool::isBusy() const {
  return commit_->isBusy();
}

void EffectsTool::open() {
  // Saved because previewEffect switches the photo layer to AspectFit, and cancel must put back
  // the mode it had on opening.
  openedContentMode_ = canvas_.rearImageView()->contentMode();
  panel_->slideIn();
}

void EffectsTool::cancel() {
  panel_->slideOut(EditorPanel::kHideMs);
  // Without a pending preview the canvas already shows the committed photo, so nothing is
  // restored.
  if (isEffectTapped_) {
    document_.showImage(document_.currentImg());
    canvas_.rearImageView()->setContentMode(openedContentMode_);
  }
  isEffectTapped_ = false;
  pendingPreview_ = Image();
  pendingBase_ = Image();
}

void EffectsTool::setUpStrips() {
  effectScrollView_ = EditorWidgets::strip(
      effectsView_, StripLayouts::effectCategories(parameters_.effectCatArr, [this](int tag) {
        effectCatTapped(effectScrollView_->item(tag));
      }));
}

int EffectsTool::effectScrollViewCount() const {
  // Gives 0 before setUpStrips has built the strip.
  return effectScrollView_ ? effectScrollView_->itemCounter() : 0;
}

BottomConstraint *EffectsTool::effectsViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void EffectsTool::effectCatTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  // A tag picks the same position in both lists, e.g. tag 2 shows the third category; value()
  // yields an empty list for an out-of-range tag, so the grid then shows nothing.
  parameters_.effectThumbs = parameters_.effect2DThumbs.value(sender->tag());
  parameters_.effectArray = parameters_.effect2DArray.value(sender->tag());
  effectCollection_->reloadData(); // the canvas keeps its preview
}

void EffectsTool::selectEffect(int index) {
  // Index 0 is the "none" entry and reverts to the committed photo without changing the content
  // mode.
  if (index == 0) {
    document_.showImage(document_.currentImg());
    isEffectTapped_ = false;
    return;
  }
  previewEffect(parameters_.effectArray.value(index));
}

void EffectsTool::previewEffect(const QString &name) {
  const Image art = Assets::image(name);
  const Image base = document_.previewBase();
  // The blend runs at the base's own scale, so the preview matches the preview base's resolution.
  const Image composite = EffectBlend::apply(base, art, base.scale());
  if (composite.isNull())
    return; // nothing to lay over: the canvas and backUpImg stay
  // The flag and pending fields are set only after a non-null composite, so Done never commits a
  // failed blend.
  isEffectTapped_ = true;
  pendingArt_ = art;
  pendingPreview_ = composite;
  pendingBase_ = base;
  document_.showPreview(composite);
  canvas_.rearImageView()->setContentMode(CanvasImageView::ContentMode::AspectFit);
}

void EffectsTool::effectsDone() {
  panel_->slideOut(EditorPanel::kHideMs);
  // The recipe captures the art by value, so it does not depend on the pending fields cleared
  // below. It blends at the full photo's own scale. The preview and base are passed so the commit
  // can reuse the preview when its base is the current image.
  if (isEffectTapped_)
    commit_->commit(
        [art = pendingArt_](const Image &photo) {
          return EffectBlend::apply(photo, art, photo.scale());
        },
        pendingPreview_, pendingBase_);
  // Clearing is done only after commit has either committed the preview at once or captured the
  // recipe and photo it needs.
  isEffectTapped_ = false;
  pendingPreview_ = Image();
  pendingBase_ = Image();
}

int EffectsTool::numberOfItemsInSection(CollectionView *, int) {
  // The item count follows the thumbnail list; selectEffect reads effectArray at the same index.
  return int(parameters_.effectThumbs.size());
}

CollectionViewCell *EffectsTool::cellForItemAtIndex(CollectionView *collectionView, int index) {
  // The static_cast relies on the constructor registering EffectCell under this same reuse
  // identifier.
  auto *cell = static_cast<EffectCell *>(
      collectionView->dequeueReusableCell(EffectCell::kReuseIdentifier, index));
  cell->effectImageView->setImage(
      StripItems::thumbnail(parameters_.effectThumbs.value(index), kCellSizePt));
  cell->effectImageView->setCornerRadius(5);
  cell->effectImageView->setClipsToBounds(true);
  return cell;
}

void EffectsTool::didSelectItemAtIndex(CollectionView *, int index) {
  selectEffect(index);
}

} // namespace parvello
