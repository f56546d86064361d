// Export and leaving the editor. Flattening renders the canvas with all its
// layers as they are on screen (background, photo, frame at its opacity,
// stickers) at the device's pixel scale; uncovered areas stay transparent.
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "uikit/ScreenHandOff.h"

namespace parvello {

Image PhotoFrameView::flattenCanvas() const {
  return containerView_->flattenCanvas();
}

void PhotoFrameView::shareBtn(QObject *) {
  // The sticker stays selected, without its handles.
  if (StickerContainer *selected = stickerRegistry_->selectedStickerView())
    selected->showEditingHandles(false);
  const Image picture = flattenCanvas();
  if (picture.isNull())
    return; // nothing to share; the editor stays as it is
  ScreenHandOff::open(QStringLiteral("ShareViewController"), this, picture);
}

void PhotoFrameView::backBtn(QObject *) {
  document_->clearHistory();
  dismissViewControllerAnimated(true);
}

} // namespace parvello
