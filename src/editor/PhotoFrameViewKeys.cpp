// The editor's keyboard: the gallery, Done and Cancel of the
// open panel (or of the text entry), and Delete for the selected sticker.
#include "editor/EditorPanel.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/TextTool.h"
#include "uikit/BottomConstraint.h"

#include <QAbstractButton>

namespace parvello {

void PhotoFrameView::setUpKeyCommands() {
  // Undo, redo and share are the top bar's actions and carry their own keys.
  addKeyCommand(QKeySequence::Open, [this] {
    const int gallery = int(commonTextArr_.indexOf(QStringLiteral("GALLERY")));
    if (gallery >= 0)
      mainCollection_->tapItem(gallery);
  });
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
    addKeyCommand(QKeySequence(key), [this] { answerOpenPanel(true); });
  addKeyCommand(QKeySequence(Qt::Key_Escape), [this] { answerOpenPanel(false); });
  for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace})
    addKeyCommand(QKeySequence(key), [this] {
      StickerContainer *selected = stickerRegistry_->selectedStickerView();
      if (selected && selected->scene())
        selected->close();
    });
}

EditorPanel *PhotoFrameView::openPanel() const {
  // The panel on top among those shown or sliding in.
  EditorPanel *open = nullptr;
  for (QObject *child : children()) {
    auto *panel = qobject_cast<EditorPanel *>(child);
    if (panel && panel->bottomConstraint() && panel->bottomConstraint()->target() == 0)
      open = panel;
  }
  return open;
}

void PhotoFrameView::answerOpenPanel(bool done) {
  if (text_->textView()->isVisible()) {
    if (done)
      text_->textviewdoneBtn();
    else
      text_->textviewcrossBtn();
    return;
  }
  EditorPanel *panel = openPanel();
  if (!panel)
    return;
  // A panel without Cancel closes only through Done.
  QAbstractButton *button =
      done || !panel->cancelButton() ? panel->doneButton() : panel->cancelButton();
  button->click();
}

} // namespace parvello
