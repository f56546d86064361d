// Leaving the editor with edits: the question Back and closing the window
// ask, and the saves that make it unnecessary.
#include "editor/CanvasView.h"
#include "editor/EditorDraft.h"
#include "editor/PhotoFrameView.h"
#include "uikit/AlertView.h"

namespace parvello {

QWidget *PhotoFrameView::askToDiscard(QWidget *screen, const QString &message,
                                      std::function<void()> discard) {
  // Return and Esc both keep editing.
  AlertView *alert = showAlert(screen, tr("Discard your edits?"), message,
                               {tr("Discard"), tr("Keep Editing")}, {std::move(discard), {}});
  alert->setEscapeButton(1);
  return alert;
}

bool PhotoFrameView::hasUnsavedEdits() const {
  if (!hasEdits())
    return false;
  // Comparing pictures rather than tracking each change: an edit and its
  // undo, or a sticker moved away and back, leave what was saved.
  return savedCanvas_.isNull() || containerView_->flattenCanvas().qimage() != savedCanvas_.qimage();
}

QWidget *PhotoFrameView::askBeforeClosing(const std::function<void()> &close) {
  if (!hasUnsavedEdits())
    return nullptr;
  // Over whatever screen is on top, so the question shows.
  return askToDiscard(topmostViewController(), tr("Closing drops the changes to this photo."),
                      [this, close] {
                        draft_->end();
                        close();
                      });
}

// The saved picture holds the edit; editing on starts a new draft.
void PhotoFrameView::presentedScreenSavedPicture() {
  savedCanvas_ = containerView_->flattenCanvas();
  draft_->discard();
}

} // namespace parvello
