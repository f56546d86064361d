// Export and leaving the editor. The export renders the canvas's
// description (background, photo, frame at its opacity, stickers) at the
// photo's own pixel density; uncovered areas stay transparent.
#include "canvas/ExportSize.h"
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/EditorDraft.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "services/DeviceProfile.h"
#include "uikit/ScreenHandOff.h"

namespace parvello {

Image PhotoFrameView::flattenCanvas() const {
  return containerView_->flattenCanvas();
}

qreal PhotoFrameView::exportScale() const {
  return ExportSize::scale(canvasSize(), document_->currentImg().sizePx().width(),
                           DeviceProfile::current().scale);
}

// The picture made from the photo keeps the photo's date, camera and exposure.
Image PhotoFrameView::exportPicture() const {
  return containerView_->renderCanvas(exportScale())
      .withMetadata(document_->selectedImage().metadata());
}

void PhotoFrameView::shareBtn(QObject *) {
  // The sticker stays selected, without its handles.
  if (StickerContainer *selected = stickerRegistry_->selectedStickerView())
    selected->showEditingHandles(false);
  const Image picture = exportPicture();
  if (picture.isNull())
    return; // nothing to share; the editor stays as it is
  ScreenHandOff::open(QStringLiteral("ShareViewController"), this, picture);
}

void PhotoFrameView::backBtn(QObject *) {
  if (!hasUnsavedEdits()) {
    leaveEditor();
    return;
  }
  // Leaving drops the document; ask before losing work.
  askToDiscard(this, tr("Going back drops the changes to this photo."), [this] { leaveEditor(); });
}

void PhotoFrameView::leaveEditor() {
  // Nothing unsaved is left (or the user chose to discard it).
  draft_->end();
  document_->clearHistory();
  dismissViewControllerAnimated(true);
}

bool PhotoFrameView::hasEdits() const {
  const EditorDocument &document = *document_;
  if (document.Doneundoarray().size() > 1 || !document.Doneredoarray().isEmpty())
    return true;
  // A preview not committed, or another state shown by undo.
  if (rearImageView()->image().qimage().cacheKey() != document.currentImg().qimage().cacheKey())
    return true;
  if (!frontImageView()->image().isNull())
    return true;
  for (const StickerContainer *sticker : stickerRegistry_->allStickerView())
    if (sticker->scene())
      return true;
  const QPointF middle(canvasSize().width() / 2, canvasSize().height() / 2);
  return !rearImageView()->affineTransform().isIdentity() || rearImageView()->center() != middle;
}

} // namespace parvello
