#include "editor/FiltersTool.h"

#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "services/Catalogues.h"

#include <QAbstractButton>

namespace parvello {

FiltersTool::FiltersTool(EditorDocument &document, StickerRegistry &stickers, QWidget *screen)
    : EditorTool(screen), document_(document),
      stickers_(stickers), parameters_{Catalogues::filterArray()},
      panel_(new EditorPanel(QStringLiteral("FILTERS"), false, screen)) {
  filterView_ = panel_->addArea(84, QStringLiteral("filterView"));
  panel_->finish(EditorPanel::kHidden);
  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { filterDone(); });
}

void FiltersTool::open() {
  panel_->slideIn();
}

void FiltersTool::setUpStrips() {
  filterScrollView_ = EditorWidgets::strip(
      filterView_, StripLayouts::filters(parameters_.filterArray, [this](int tag) {
        FilterButtonTapped(filterScrollView_->item(tag));
      }));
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
  if (index == 0) {
    document_.showImage(document_.currentImg());
    isFilterTapped_ = false;
  } else if (lookRenderer_) {
    const Image result =
        lookRenderer_(document_.currentImg(), parameters_.filterArray.value(index));
    // A look that cannot be rendered leaves the canvas and backUpImg as they are.
    if (!result.isNull()) {
      document_.showPreview(result);
      isFilterTapped_ = true;
    }
  }
  stickers_.bringStickersToFront();
}

void FiltersTool::filterDone() {
  panel_->slideOut(EditorPanel::kHideMs);
  if (isFilterTapped_)
    document_.commitWorkingImage();
  isFilterTapped_ = false;
}

} // namespace parvello
