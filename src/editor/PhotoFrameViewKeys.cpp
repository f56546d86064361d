// The editor's keyboard: the gallery, Done and Esc of the open panel (or
// of the text entry), and Delete for the selected sticker.
#include "editor/AdjustmentsTool.h"
#include "editor/BackgroundTool.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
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
  if (done) {
    panel->doneButton()->click();
    return;
  }
  // Esc leaves the canvas as it was when the panel opened, whether or not
  // the panel has a Cancel button of its own.
  for (EditorTool *tool : std::initializer_list<EditorTool *>{
           frames_, effects_, filters_, adjustments_, background_, stickers_, text_})
    if (tool->panel() == panel) {
      tool->cancel();
      return;
    }
  if (panel->cancelButton())
    panel->cancelButton()->click();
}

} // namespace parvello
