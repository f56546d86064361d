/*
 * Wires the filters panel: a strip of look thumbnails whose taps render a colour look over the
 * document's preview base. Done re-renders the pending look at full resolution through
 * FullResolutionCommit. lookRenderer_ starts as the static renderLook; setLookRenderer replaces it
 * and clears stockRenderer_. That flag decides whether thumbnails come from the on-disk cache and
 * are prefetched. Both members are read when setUpStrips runs and when each thumbnail or tap is
 * handled, so a renderer set before setUpStrips governs the strip as well.
 */
#include "editor/FiltersTool.h"

#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/FullResolutionCommit.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "pixels/OperationRegistry.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/LookThumbnailCache.h"
#include "ui/StripItems.h"

#include <QAbstractButton>

namespace parvello {

namespace {

// A strip item's size: its thumbnail is rendered for that.
const QSizeF kThumbnailSizePt(59, 78);

} // namespace

FiltersTool::FiltersTool(EditorDocument &document, StickerRegistry &stickers, QWidget *screen)
    : EditorTool(screen), document_(document),
      stickers_(stickers), parameters_{Catalogues::filterArray()}, lookRenderer_(&renderLook),
      panel_(new EditorPanel(QStringLiteral("FILTERS"), false, screen)),
      commit_(new FullResolutionCommit(document, screen)) {
  filterView_ = panel_->addArea(84, QStringLiteral("filterView"));
  panel_->finish(EditorPanel::kHidden);
  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { filterDone(); });
}

bool FiltersTool::isBusy() const {
  return commit_->isBusy();
}

void FiltersTool::open() {
  panel_->slideIn();
}

void FiltersTool::setUpStrips() {
  // Each thumbnail is its sample photo, reduced to the item's size, through
  // its look. The stock looks' thumbnails are kept on disk; another renderer's
  // are not what the look files make, so they are rendered every time.
  auto thumbnail = [this](int index) {
    const QString look = parameters_.filterArray.value(index);
    const QString sampleName = StripItems::filterSampleName(index);
    // Captures this and calls lookRenderer_ on each thumbnail, so the renderer current at that
    // moment is used.
    const auto render = [this, look](const Image &sample) { return lookRenderer_(sample, look); };
    // Stock thumbnails are cached by look and sample name, so each is rendered once.
    if (stockRenderer_)
      return LookThumbnailCache::thumbnail(look, sampleName, kThumbnailSizePt, render);
    // With another renderer, the reduced sample is loaded and rendered on every call; a missing
    // sample gives a null thumbnail instead of a render.
    const Image sample = LookThumbnailCache::sample(sampleName, kThumbnailSizePt);
    return sample.isNull() ? Image() : render(sample);
  };
  // Prefetching happens only for the stock renderer, whose output the cache holds.
  if (stockRenderer_)
    prefetchLookThumbnails(parameters_.filterArray);
  filterScrollView_ = EditorWidgets::strip(
      filterView_,
      StripLayouts::filters(
          parameters_.filterArray,
          [this](int tag) { FilterButtonTapped(filterScrollView_->item(tag)); }, thumbnail));
}

void FiltersTool::prefetchLookThumbnails(const QStringList &filterArray) {
  // Starts at 1 because entry 0 is "none" and has no look file.
  for (int i = 1; i < filterArray.size(); ++i) {
    const QString look = filterArray[i];
    LookThumbnailCache::prefetch(look, StripItems::filterSampleName(i), kThumbnailSizePt,
                                 [look](const Image &sample) { return renderLook(sample, look); });
  }
}

Image FiltersTool::renderLook(const Image &photo, const QString &name) {
  const Image look = Assets::image(name);
  // Yields null when no operation is registered under this name; the check below then returns a
  // null Image.
  const Operation *lookup = OperationRegistry::find(QStringLiteral("lookup-table"));
  if (look.isNull() || !lookup)
    return Image();
  // Intensity 1.0 applies the look at full strength.
  return lookup->apply(photo, {{QStringLiteral("look"), look}, {QStringLiteral("intensity"), 1.0}});
}

int FiltersTool::filterScrollViewCount() const {
  return filterScrollView_ ? filterScrollView_->itemCounter() : 0;
}

BottomConstraint *FiltersTool::filterViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void FiltersTool::FilterButtonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  const int index = sender->tag();
  // Tag 0 is "none": the committed photo is shown again and nothing is left pending.
  if (index == 0) {
    document_.showImage(document_.currentImg());
    isFilterTapped_ = false;
  } else {
    const QString name = parameters_.filterArray.value(index);
    const Image base = document_.previewBase();
    const Image result = lookRenderer_(base, name);
    // A look that cannot be rendered leaves the canvas and backUpImg as they are.
    if (!result.isNull()) {
      document_.showPreview(result);
      isFilterTapped_ = true;
      // The name is kept so Done can render the same look again at full resolution.
      pendingLook_ = name;
      pendingPreview_ = result;
      pendingBase_ = base;
    }
  }
  // Runs after every tap, even one whose render failed, so the stickers stay above the photo.
  stickers_.bringStickersToFront();
}

void FiltersTool::cancel() {
  panel_->slideOut(EditorPanel::kHideMs);
  if (isFilterTapped_)
    document_.showImage(document_.currentImg());
  isFilterTapped_ = false;
  pendingPreview_ = Image();
  pendingBase_ = Image();
  stickers_.bringStickersToFront();
}

void FiltersTool::filterDone() {
  panel_->slideOut(EditorPanel::kHideMs);
  if (isFilterTapped_)
    commit_->commit([renderer = lookRenderer_,
                     name = pendingLook_](const Image &photo) { return renderer(photo, name); },
                    pendingPreview_, pendingBase_);
  isFilterTapped_ = false;
  pendingPreview_ = Image();
  pendingBase_ = Image();
}

} // namespace parvello
