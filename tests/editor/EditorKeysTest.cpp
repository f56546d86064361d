// The editor's keyboard and its question before leaving with edits.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/AdjustmentsTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorPanel.h"
#include "editor/FramesTool.h"
#include "editor/PhotoGestures.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "uikit/AlertView.h"
#include "uikit/Slider.h"

#include <QPointer>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

void commit(PhotoFrameView *editor, const QColor &color) {
  editor->document().showPreview(solidImage(color));
  editor->document().commitWorkingImage();
}

QColor shown(PhotoFrameView *editor) {
  return colorOf(editor->rearImageView()->image());
}

} // namespace

TEST(EditorKeys, UndoAndRedoKeysStepLikeTheButtons) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  commit(e, Qt::green);
  commit(e, Qt::blue);
  const struct {
    QKeyCombination keys;
    QColor shows;
  } steps[] = {{Qt::CTRL | Qt::Key_Z, Qt::green},
               {Qt::CTRL | Qt::Key_Z, Qt::red},
               {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::green},
               {Qt::CTRL | Qt::Key_Y, Qt::blue},
               {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::blue}};
  for (const auto &step : steps) {
    QTest::keyClick(e, step.keys.key(), step.keys.keyboardModifiers());
    EXPECT_EQ(shown(e), step.shows) << QKeySequence(step.keys).toString().toStdString();
  }
}

TEST(EditorKeys, EnterIsTheOpenPanelsDoneAndEscapeItsCancel) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  // Adjust has a Cancel: Esc closes it without a commit.
  e->adjustments().setRenderer(
      [](const Image &, Adjustment, double) { return solidImage(Qt::green); });
  const auto adjustToGreen = [&](int quarters) {
    openTool(e, Tools);
    tapCell(e->adjustments().adjustCollection(), int(Adjustment::Contrast));
    Slider *slider = e->adjustments().effectSlider();
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() * quarters / 4, slider->height() / 2));
    return processEventsUntil([&] { return shown(e) == QColor(Qt::green); });
  };
  ASSERT_TRUE(adjustToGreen(1));
  QTest::keyClick(e, Qt::Key_Escape);
  ASSERT_TRUE(panelsSettled(e));
  EXPECT_EQ(e->adjustments().adjustViewBottomConstraint()->constant(), EditorPanel::kHidden);
  EXPECT_EQ(e->document().Doneundoarray().size(), 1);
  EXPECT_EQ(shown(e), QColor(Qt::red));
  // Enter commits it.
  // (another slider value: the same one again would not move the slider)
  ASSERT_TRUE(adjustToGreen(3));
  QTest::keyClick(e, Qt::Key_Return);
  ASSERT_TRUE(panelsSettled(e));
  EXPECT_EQ(e->adjustments().adjustViewBottomConstraint()->constant(), EditorPanel::kHidden);
  ASSERT_TRUE(processEventsUntil([&] { return e->document().Doneundoarray().size() == 2; }));
  EXPECT_EQ(colorOf(e->document().currentImg()), QColor(Qt::green));
  // With two panels open, the one on top answers.
  openTool(e, Frames);
  openTool(e, Tools);
  QTest::keyClick(e, Qt::Key_Escape);
  ASSERT_TRUE(panelsSettled(e));
  EXPECT_EQ(e->adjustments().adjustViewBottomConstraint()->constant(), EditorPanel::kHidden);
  EXPECT_EQ(e->frames().frameViewBottomConstraint()->constant(), 0);
  QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_TRUE(panelsSettled(e));
  EXPECT_EQ(e->frames().frameViewBottomConstraint()->constant(), EditorPanel::kHidden);
  // Frames has only Done; Esc closes it that way.
  openTool(e, Frames);
  QTest::keyClick(e, Qt::Key_Escape);
  ASSERT_TRUE(panelsSettled(e));
  EXPECT_EQ(e->frames().frameViewBottomConstraint()->constant(), EditorPanel::kHidden);
}

TEST(EditorKeys, EscapeClosesTheTextEntry) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  e->chooseTool(Text);
  ASSERT_TRUE(e->text().textView()->isVisible());
  QTest::keyClick(e->text().textBox(), Qt::Key_Escape);
  EXPECT_FALSE(e->text().textView()->isVisible());
  EXPECT_TRUE(e->stickerRegistry().allTxtStickerView().isEmpty());
}

TEST(EditorKeys, DeleteRemovesTheSelectedSticker) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  e->stickers().placeSticker(QStringLiteral("a1"));
  e->stickers().placeSticker(QStringLiteral("a2"));
  StickerContainer *second = e->stickerRegistry().selectedStickerView();
  ASSERT_NE(second, nullptr);
  QTest::keyClick(e, Qt::Key_Delete);
  EXPECT_EQ(second->scene(), nullptr);
  StickerContainer *first = e->stickerRegistry().allStickerView().first();
  EXPECT_NE(first->scene(), nullptr);
  // Nothing selected on the canvas any more: Delete changes nothing.
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_NE(first->scene(), nullptr);
}

TEST(EditorKeys, BackAsksBeforeDroppingEditsAndLeavesAtOnceWithoutThem) {
  {
    EditorHarness harness(solidImage(Qt::red));
    QPointer<PhotoFrameView> e(harness.editor);
    EXPECT_FALSE(e->hasEdits());
    click(e->backButton());
    EXPECT_EQ(e->findChild<AlertView *>(), nullptr);
    EXPECT_TRUE(processEventsUntil([&] { return e.isNull(); }, kPatienceMs));
  }
  const std::function<void(PhotoFrameView *)> edits[] = {
      [](PhotoFrameView *e) { commit(e, Qt::green); },
      [](PhotoFrameView *e) { e->document().showPreview(solidImage(Qt::green)); },
      [](PhotoFrameView *e) { e->stickers().placeSticker(QStringLiteral("a1")); },
      [](PhotoFrameView *e) { e->photoGestures().pan(QPointF(5, 0)); },
      [](PhotoFrameView *e) { e->photoGestures().pinch(1.5); },
  };
  for (const auto &edit : edits) {
    EditorHarness harness(solidImage(Qt::red));
    QPointer<PhotoFrameView> e(harness.editor);
    edit(e);
    EXPECT_TRUE(e->hasEdits());
    click(e->backButton());
    AlertView *alert = e->findChild<AlertView *>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Discard your edits?");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Discard", "Keep Editing"}));
    // Esc keeps editing.
    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_TRUE(processEventsUntil([&] { return !e->findChild<AlertView *>(); }, kPatienceMs));
    ASSERT_FALSE(e.isNull());
    EXPECT_FALSE(e->isBeingDismissed());
    EXPECT_EQ(harness.root->presentedViewController(), e.data());
    EXPECT_TRUE(e->hasEdits());
    click(e->backButton());
    e->findChild<AlertView *>()->trigger(0);
    EXPECT_TRUE(processEventsUntil([&] { return e.isNull(); }, kPatienceMs));
  }
}

TEST(EditorKeys, ControlOOpensTheGallery) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  bool opened = false;
  e->openPhotoPicker = [&] { opened = true; };
  QTest::keyClick(e, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(opened);
  EXPECT_EQ(e->mainCollectBtnIndex(), Gallery);
}
