// Undo and redo on the screen: the top bar's buttons step the photo layer
// through the history; the other layers stay. The history rules themselves
// are tested on the document alone.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/CanvasImageView.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "uikit/AlertView.h"

#include <QAction>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// The colour the photo layer shows: every picture in these tests is one solid colour, so the
// top-left pixel is enough to tell them apart.
QColor shown(PhotoFrameView *editor) {
  return colorOf(editor->rearImageView()->image());
}

// One history step: the picture goes in as a preview and is then committed, the same way a tool's
// Done would commit it.
void commit(PhotoFrameView *editor, const QColor &color) {
  editor->document().showPreview(solidImage(color));
  editor->document().commitWorkingImage();
}

const QColor O = Qt::red;
const QColor A = Qt::green;
const QColor B = Qt::blue;

} // namespace

// Starts on O with A and B committed, so the undo list holds three states before the first click.
TEST(EditorHistory, ButtonsStepThePhotoLayerThroughTheHistory) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  commit(e, A);
  commit(e, B);
  struct Step {
    QAbstractButton *button;
    QColor shows;
    qsizetype undoStates;
  };
  // Trace: the first undo drops the list from 3 to 2 and shows A. The next drops it to 1 and shows
  // O. The third empties the list, yet O stays on screen. Redo then climbs back 1, 2, 3 to B and
  // stops there.
  const Step steps[] = {
      {e->undoButton(), A, 2}, {e->undoButton(), O, 1}, {e->undoButton(), O, 0},
      {e->undoButton(), O, 0}, // nothing left: the layer keeps what it shows
      {e->redoButton(), O, 1}, {e->redoButton(), A, 2}, {e->redoButton(), B, 3},
      {e->redoButton(), B, 3},
  };
  int index = 0;
  for (const Step &step : steps) {
    click(step.button);
    EXPECT_EQ(shown(e), step.shows) << "step " << index;
    // The screen, the undo list and the document's current image are checked at every step,
    // because they must move together.
    EXPECT_EQ(e->document().Doneundoarray().size(), step.undoStates) << "step " << index;
    EXPECT_EQ(colorOf(e->document().currentImg()), step.shows) << "step " << index;
    ++index;
  }
}

// A preview that was never committed is not in the list, so undo or redo puts the opened photo
// back and records nothing.
TEST(EditorHistory, UndoRightAfterOpeningReplacesAPreviewWithThePhoto) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  e->document().showPreview(solidImage(Qt::gray)); // an uncommitted preview
  click(e->undoButton());
  EXPECT_EQ(shown(e), O);
  EXPECT_TRUE(e->document().Doneundoarray().isEmpty());
  e->document().showPreview(solidImage(Qt::gray));
  click(e->redoButton());
  EXPECT_EQ(shown(e), O);
}

// Undo and redo touch only the rear photo layer. The front image, the second rear layer and the
// placed sticker must come through both unchanged.
TEST(EditorHistory, LayersStayThroughUndoAndRedo) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  commit(e, A);
  e->frontImageView()->setImage(solidImage(Qt::white));
  e->rearImageView1()->setImage(solidImage(Qt::black));
  e->stickers().placeSticker(QStringLiteral("a1"));
  click(e->undoButton());
  click(e->redoButton());
  EXPECT_EQ(colorOf(e->frontImageView()->image()), QColor(Qt::white));
  EXPECT_EQ(colorOf(e->rearImageView1()->image()), QColor(Qt::black));
  EXPECT_EQ(e->stickerRegistry().allStickerView().size(), 1);
}

TEST(EditorHistory, BackEmptiesEveryList) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  // Commit and then undo, so the undo list and the redo lists each hold something before Back.
  commit(e, A);
  click(e->undoButton());
  QPointer<PhotoFrameView> editor(e);
  const EditorDocument &document = e->document();
  click(e->backButton());
  // There are edits: the user says to drop them.
  AlertView *alert = e->findChild<AlertView *>();
  ASSERT_NE(alert, nullptr);
  // Button 0 is Discard. The lists are checked before any events run, so they are tested while the
  // editor still exists.
  alert->trigger(0);
  EXPECT_TRUE(document.Doneundoarray().isEmpty());
  EXPECT_TRUE(document.Doneredoarray().isEmpty());
  EXPECT_TRUE(document.Doneredolastimage().isEmpty());
  EXPECT_TRUE(processEventsUntil([&] { return editor.isNull(); }, kPatienceMs));
  EXPECT_EQ(harness.root->presentedViewController(), nullptr);
}

TEST(EditorHistory, KeyboardShortcutsUndoRedoAndShare) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  commit(e, A);
  // Ctrl+Z undoes to O and Ctrl+Shift+Z redoes to A. Ctrl+Y is also a redo, so Ctrl+Z then Ctrl+Y
  // ends back on A.
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown(e), O);
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(shown(e), A);
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(shown(e), A);

  // While the text entry has the keys, Ctrl+Z undoes typing, not the photo.
  e->chooseTool(ToolMenuItem::Text);
  QTextEdit *box = e->text().textBox();
  QTest::keyClicks(box, QStringLiteral("hi"));
  // The text box has focus, so the keys go to the text entry and the photo history keeps its two
  // states, O and A.
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown(e), A);
  EXPECT_EQ(e->document().Doneundoarray().size(), 2);

  int shares = 0;
  // Counts how often Share fires, so Ctrl+S must trigger it exactly once. Each of the three
  // actions must also carry a shortcut.
  QObject::connect(e->shareAction(), &QAction::triggered, [&] { ++shares; });
  QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(shares, 1);
  for (QAction *action : {e->undoAction(), e->redoAction(), e->shareAction()})
    EXPECT_FALSE(action->shortcuts().isEmpty()) << action->text().toStdString();
}
