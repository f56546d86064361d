// Undo and redo of the working photo; the document keeps the history and
// the photo layer follows the image it shows.
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"

namespace parvello {

void PhotoFrameView::undoBtn(QObject *) {
  document_->undo();
}

void PhotoFrameView::redoBtn(QObject *) {
  document_->redo();
}

} // namespace parvello
