#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/CanvasImageView.h"

#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

QList<QColor> colorsOf(const QList<Image> &images) {
  QList<QColor> colors;
  for (const Image &image : images)
    colors << colorOf(image);
  return colors;
}

QColor shown(PhotoFrameView *editor) {
  return colorOf(editor->rearImageView->image());
}

void commit(PhotoFrameView *editor, const QColor &color) {
  editor->backUpImg = solidImage(color);
  editor->commitWorkingImage();
}

const QColor O = Qt::red;
const QColor A = Qt::green;
const QColor B = Qt::blue;

} // namespace

TEST(EditorHistory, WorkedUndoRedoSequence) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  commit(e, A);
  commit(e, B);
  ASSERT_EQ(colorsOf(e->Doneundoarray), QList<QColor>({O, A, B}));
  ASSERT_EQ(colorsOf(e->Doneredolastimage), QList<QColor>({O, A, B}));
  ASSERT_TRUE(e->Doneredoarray.isEmpty());

  struct Step {
    bool undo;
    QColor shows; // invalid: nothing happens
    QList<QColor> undoList;
    QList<QColor> redoList;
  };
  const Step steps[] = {
      {true, A, {O, A}, {A}},           {true, O, {O}, {A, O}},
      {true, O, {}, {A, O, O}}, // the handed-over photo
      {true, QColor(), {}, {A, O, O}},  {false, O, {O}, {A, O}},
      {false, A, {O, A}, {A}},          {false, B, {O, A, B}, {}}, // the newest commit
      {false, QColor(), {O, A, B}, {}},
  };
  int index = 0;
  for (const Step &step : steps) {
    const QColor before = shown(e);
    step.undo ? e->undoBtn(nullptr) : e->redoBtn(nullptr);
    const QColor expected = step.shows.isValid() ? step.shows : before;
    EXPECT_EQ(shown(e), expected) << "step " << index;
    if (step.shows.isValid()) {
      EXPECT_EQ(colorOf(e->backUpImg), step.shows) << "step " << index;
    }
    EXPECT_EQ(colorsOf(e->Doneundoarray), step.undoList) << "step " << index;
    EXPECT_EQ(colorsOf(e->Doneredoarray), step.redoList) << "step " << index;
    // Undo and redo never move the committed image.
    EXPECT_EQ(colorOf(e->currentImg), B) << "step " << index;
    ++index;
  }
}

TEST(EditorHistory, RightAfterOpening) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  e->rearImageView->setImage(solidImage(Qt::gray)); // an uncommitted preview
  e->undoBtn(nullptr);
  EXPECT_EQ(shown(e), O);
  EXPECT_TRUE(e->Doneundoarray.isEmpty());
  e->undoBtn(nullptr);
  EXPECT_EQ(colorsOf(e->Doneredoarray), QList<QColor>({O}));
  e->rearImageView->setImage(solidImage(Qt::gray));
  e->redoBtn(nullptr);
  EXPECT_EQ(shown(e), O); // last of Doneredolastimage
  EXPECT_EQ(colorsOf(e->Doneundoarray), QList<QColor>({O}));
}

TEST(EditorHistory, UndoAfterPhotoReplacement) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  const QColor N = Qt::yellow;
  e->replaceDocumentPhoto(solidImage(N));
  e->undoBtn(nullptr);
  EXPECT_EQ(shown(e), O); // the previous photo, though selectedImage is N
  EXPECT_EQ(colorOf(e->selectedImage), N);
  e->undoBtn(nullptr);
  EXPECT_EQ(shown(e), N); // selectedImage
}

TEST(EditorHistory, CommitAfterUndoKeepsTheRedoList) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  commit(e, A);
  e->undoBtn(nullptr);                  // shows O
  EXPECT_EQ(colorOf(e->currentImg), A); // previews start from the state before the undo
  commit(e, B);
  EXPECT_EQ(colorsOf(e->Doneredoarray), QList<QColor>({O}));
  EXPECT_EQ(colorsOf(e->Doneundoarray), QList<QColor>({O, B}));
  e->redoBtn(nullptr);
  EXPECT_EQ(shown(e), B); // the last redo step shows the newest commit
}

TEST(EditorHistory, LayersStayThroughUndoAndRedo) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  commit(e, A);
  e->frontImageView->setImage(solidImage(Qt::white));
  e->rearImageView1->setImage(solidImage(Qt::black));
  e->placeSticker(QStringLiteral("a1"));
  e->undoBtn(nullptr);
  e->redoBtn(nullptr);
  EXPECT_EQ(colorOf(e->frontImageView->image()), QColor(Qt::white));
  EXPECT_EQ(colorOf(e->rearImageView1->image()), QColor(Qt::black));
  EXPECT_EQ(e->allStickerView.size(), 1);
}

TEST(EditorHistory, BackEmptiesEveryList) {
  EditorHarness harness(solidImage(O));
  PhotoFrameView *e = harness.editor;
  commit(e, A);
  e->undoBtn(nullptr);
  QPointer<PhotoFrameView> editor(e);
  e->backBtn(nullptr);
  EXPECT_TRUE(e->Doneundoarray.isEmpty());
  EXPECT_TRUE(e->Doneredoarray.isEmpty());
  EXPECT_TRUE(e->Doneredolastimage.isEmpty());
  EXPECT_TRUE(processEventsUntil([&] { return editor.isNull(); }, kPatienceMs));
  EXPECT_EQ(harness.root->presentedViewController(), nullptr);
}
