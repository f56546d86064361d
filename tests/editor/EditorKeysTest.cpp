// The editor's keyboard and its question before leaving with edits.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "app/ScreenCatalogue.h"
#include "editor/AdjustmentsTool.h"
#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoGestures.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/SwatchPicker.h"
#include "editor/TextStickerView.h"
#include "editor/TextTool.h"
#include "screens/ShareViewController.h"
#include "services/Catalogues.h"
#include "services/PhotoLibrary.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/AlertView.h"
#include "uikit/IconButton.h"
#include "uikit/PhoneWindow.h"
#include "uikit/Slider.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// One history step: a solid preview, then a commit.
void commit(PhotoFrameView *editor, const QColor &color) {
  editor->document().showPreview(solidImage(color));
  editor->document().commitWorkingImage();
}

// The colour the rear photo layer shows.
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
    // The key combination is split into key and modifiers for the click, and a failure prints it
    // as readable key text.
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
  // Opens Adjust, picks Contrast and clicks the slider at `quarters`/4 of its width. It then waits
  // until the rendered green reaches the photo layer.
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
  // One entry is the opened photo alone: Esc closed the panel without committing the green.
  EXPECT_EQ(e->document().Doneundoarray().size(), 1);
  EXPECT_EQ(shown(e), QColor(Qt::red));
  // Enter commits it.
  // (another slider value: the same one again would not move the slider)
  ASSERT_TRUE(adjustToGreen(3));
  QTest::keyClick(e, Qt::Key_Return);
  ASSERT_TRUE(panelsSettled(e));
  EXPECT_EQ(e->adjustments().adjustViewBottomConstraint()->constant(), EditorPanel::kHidden);
  // The commit may land after the panel has settled, so the test polls for the second entry.
  ASSERT_TRUE(processEventsUntil([&] { return e->document().Doneundoarray().size() == 2; }));
  EXPECT_EQ(colorOf(e->document().currentImg()), QColor(Qt::green));
  // With two panels open, the one on top answers.
  openTool(e, Frames);
  // Frames opens first and Adjust over it. Esc must close only Adjust and leave Frames up at 0,
  // and keypad Enter then closes Frames.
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

// Each panel gets a fresh editor, makes a real change, and presses Esc. The canvas and history
// must end as they were before the panel opened.
TEST(EditorKeys, EscapeOnEveryPanelLeavesTheCanvasAsItWasAndRecordsNothing) {
  // What each panel changes before Esc, with real taps on its controls.
  const struct {
    const char *panel;
    ToolMenuItem tool;
    std::function<void(PhotoFrameView *)> change;
  } panels[] = {
      {"frames", Frames,
       [](PhotoFrameView *e) {
         // The frame strip builds its items over time, so it must be filled before item 3 can be
         // clicked. The opacity click at a third of the slider changes the overlay as well.
         ASSERT_TRUE(stripFilled(e->frames().frameScrollView()));
         click(e->frames().frameScrollView()->item(3));
         Slider *opacity = e->frames().overlayOpacitySlider();
         QTest::mouseClick(opacity, Qt::LeftButton, {},
                           QPoint(opacity->width() / 3, opacity->height() / 2));
       }},
      {"effects", Effects,
       [](PhotoFrameView *e) {
         tapCell(e->effects().effectCollection(), 2);
         ASSERT_TRUE(e->effects().isEffectTapped());
       }},
      {"filters", Filters,
       [](PhotoFrameView *e) {
         ASSERT_TRUE(stripFilled(e->filters().filterScrollView()));
         click(e->filters().filterScrollView()->item(4));
         ASSERT_TRUE(e->filters().isFilterTapped());
       }},
      {"adjust", Tools,
       [](PhotoFrameView *e) {
         // Picks adjustment 1 and moves the slider to a fifth, then waits for the render to finish
         // so the canvas has really changed.
         tapCell(e->adjustments().adjustCollection(), 1);
         Slider *slider = e->adjustments().effectSlider();
         QTest::mouseClick(slider, Qt::LeftButton, {},
                           QPoint(slider->width() / 5, slider->height() / 2));
         ASSERT_TRUE(processEventsUntil([&] { return !e->adjustments().isRendering(); }));
       }},
      {"background", Background,
       [](PhotoFrameView *e) {
         BackgroundTool &bg = e->background();
         ASSERT_TRUE(stripFilled(bg.bgScrollView()));
         click(bg.bgScrollView()->item(2));
         // A cut-out made before is shown at once.
         QImage cut = makeTestPhoto(60, 80);
         QImage half = cut.copy(0, 0, 30, 80);
         cut.fill(Qt::transparent);
         QPainter(&cut).drawImage(0, 0, half);
         e->document().setAutoBgImg(Image(cut, 1.0));
         click(bg.changeBgBtn());
         ASSERT_EQ(e->rearImageView()->image().qimage(), cut);
       }},
      {"stickers", Sticker,
       [](PhotoFrameView *e) {
         tapCell(e->stickers().stickerCollection(), 1);
         tapCell(e->stickers().stickerCollection(), 3);
         // Two taps add two stickers to the one placed before the panel opened, giving three.
         ASSERT_EQ(e->stickerRegistry().allStickerView().size(), 3);
       }},
  };
  for (const auto &each : panels) {
    SCOPED_TRACE(each.panel);
    EditorHarness harness(Image(makeTestPhoto(60, 80), 1.0));
    PhotoFrameView *e = harness.editor;
    // A sticker placed before, so the canvas has one to keep.
    e->stickers().placeSticker(Catalogues::sticker2DArray().value(0).value(0));
    e->stickerRegistry().selectSticker(nullptr);
    ASSERT_TRUE(panelsSettled(e));
    const QImage before = e->flattenCanvas().qimage();
    // The cache key of the current image is recorded. An equal key after Esc means the document
    // still holds that same image, not a re-rendered one.
    const qint64 current = e->document().currentImg().qimage().cacheKey();

    openTool(e, each.tool);
    EditorPanel *panel = nullptr;
    // The open panel is found as the one whose bottom constraint sits at 0.
    for (EditorPanel *candidate : e->findChildren<EditorPanel *>())
      if (candidate->bottomConstraint()->constant() == 0)
        panel = candidate;
    ASSERT_NE(panel, nullptr);
    each.change(e);
    // The background tool may still be working, so the test waits for it to finish before
    // comparing. The next check makes sure the change really altered the canvas; otherwise the Esc
    // check would prove nothing.
    ASSERT_TRUE(processEventsUntil([&] { return !e->background().isBusy(); }));
    ASSERT_NE(e->flattenCanvas().qimage(), before);

    QTest::keyClick(e, Qt::Key_Escape);
    ASSERT_TRUE(panelsSettled(e));
    // Each panel reports its own hidden position, so panels that hide at different offsets are all
    // covered.
    EXPECT_EQ(panel->bottomConstraint()->constant(), panel->hiddenConstant());
    // Restoring the canvas may be queued, so the test polls until the flattened canvas matches the
    // snapshot again.
    EXPECT_TRUE(processEventsUntil([&] { return e->flattenCanvas().qimage() == before; }));
    EXPECT_EQ(e->document().Doneundoarray().size(), 1);
    EXPECT_EQ(e->document().currentImg().qimage().cacheKey(), current);
    EXPECT_EQ(e->stickerRegistry().allStickerView().size(), 1);
    // Nothing is committed later either.
    QTest::qWait(50);
    EXPECT_EQ(e->document().Doneundoarray().size(), 1);
  }
}

TEST(EditorKeys, EscapeOnTheTextStylePanelGivesBackTheStylesItOpenedWith) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  e->chooseTool(Text);
  // Two typed lines and Done create the text label and open the style panel, whose constraint must
  // then be at 0.
  QTest::keyClicks(text.textBox(), QStringLiteral("Hello"));
  QTest::keyClick(text.textBox(), Qt::Key_Return);
  QTest::keyClicks(text.textBox(), QStringLiteral("there"));
  click(text.textviewdoneButton());
  ASSERT_TRUE(panelsSettled(e));
  ASSERT_EQ(text.textAdjustViewBottomConstraint()->constant(), 0);
  TextStickerView *label = text.selectedLabel();
  ASSERT_NE(label, nullptr);
  const TextStyle opened = label->style();
  const QImage before = e->flattenCanvas().qimage();

  // Another alignment, another colour.
  ASSERT_TRUE(stripFilled(text.txtCatScrollView()));
  // Choosing style categories 4 and 0, left alignment and a swatch colour gives the label a style
  // that differs from the one it opened with.
  click(text.txtCatScrollView()->item(4));
  click(text.leftAlignBtn());
  click(text.txtCatScrollView()->item(0));
  text.swatchPicker()->setFocus();
  QTest::mouseClick(text.swatchPicker(), Qt::LeftButton, {}, text.swatchPicker()->rect().center());
  ASSERT_NE(label->style(), opened);

  // Esc must put back the exact style the panel opened with, leave the canvas identical and record
  // nothing in the history.
  QTest::keyClick(e, Qt::Key_Escape);
  ASSERT_TRUE(panelsSettled(e));
  EXPECT_EQ(text.textAdjustViewBottomConstraint()->constant(), EditorPanel::kTextHidden);
  EXPECT_EQ(label->style(), opened);
  EXPECT_EQ(e->flattenCanvas().qimage(), before);
  EXPECT_EQ(e->document().Doneundoarray().size(), 1);
}

TEST(EditorKeys, EscapeClosesTheTextEntry) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  e->chooseTool(Text);
  ASSERT_TRUE(e->text().textView()->isVisible());
  // Esc inside the text entry hides it, and no text sticker is created.
  QTest::keyClick(e->text().textBox(), Qt::Key_Escape);
  EXPECT_FALSE(e->text().textView()->isVisible());
  EXPECT_TRUE(e->stickerRegistry().allTxtStickerView().isEmpty());
}

TEST(EditorKeys, DeleteRemovesTheSelectedSticker) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  // Each sticker placed becomes the selected one, so the second is selected when Delete is
  // pressed.
  e->stickers().placeSticker(QStringLiteral("a1"));
  e->stickers().placeSticker(QStringLiteral("a2"));
  StickerContainer *second = e->stickerRegistry().selectedStickerView();
  ASSERT_NE(second, nullptr);
  QTest::keyClick(e, Qt::Key_Delete);
  // A removed sticker has no scene: it is off the canvas, while the first one stays.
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
    // Without edits, Back shows no question and the editor is deleted, which the QPointer shows by
    // going null.
    QPointer<PhotoFrameView> e(harness.editor);
    EXPECT_FALSE(e->hasEdits());
    click(e->backButton());
    EXPECT_EQ(e->findChild<AlertView *>(), nullptr);
    EXPECT_TRUE(processEventsUntil([&] { return e.isNull(); }, kPatienceMs));
  }
  // Each kind of change counts as an edit: a commit, an uncommitted preview, a sticker, a pan and
  // a pinch.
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
    QPointer<AlertView> asked(alert);
    // Esc keeps editing: the alert is hidden or deleted, and the editor stays presented with its
    // edits.
    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_TRUE(
        processEventsUntil([&] { return asked.isNull() || !asked->isVisible(); }, kPatienceMs));
    ASSERT_FALSE(e.isNull());
    EXPECT_FALSE(e->isBeingDismissed());
    EXPECT_EQ(harness.root->presentedViewController(), e.data());
    EXPECT_TRUE(e->hasEdits());
    click(e->backButton());
    AlertView *again = nullptr;
    // The first alert may still exist as a hidden child, so only a visible one is taken. Button 0
    // is Discard, after which the editor is deleted.
    ASSERT_TRUE(processEventsUntil([&] {
      for (AlertView *shown : e->findChildren<AlertView *>())
        if (shown->isVisible())
          again = shown;
      return again != nullptr;
    }));
    again->trigger(0);
    EXPECT_TRUE(processEventsUntil([&] { return e.isNull(); }, kPatienceMs));
  }
}

namespace {

// The visible alert over any screen of `window`, once there is one.
AlertView *shownAlert(QWidget *window) {
  AlertView *shown = nullptr;
  // The search polls for up to 3000 ms. A null result therefore costs the full wait, which the
  // tests accept when they expect no alert.
  processEventsUntil(
      [&] {
        for (AlertView *alert : window->findChildren<AlertView *>())
          if (alert->isVisible())
            shown = alert;
        return shown != nullptr;
      },
      3000);
  return shown;
}

// The editor over a root screen in a phone window, its library in a
// temporary folder.
struct EditorInWindow {
  explicit EditorInWindow(const Image &photo) {
    // Screens are registered and the photo library points at the temporary folder before the
    // editor is presented, so a save writes into that folder.
    ScreenCatalogue::registerAll();
    PhotoLibrary::setCurrentFolder(library.path());
    window.setRootViewController(new ViewController);
    window.show();
    editor = new PhotoFrameView;
    editor->document().setSelectedImage(photo);
    editor->setIsFirst(true);
    window.rootViewController()->presentViewController(editor, false);
  }
  // Clears the library folder so later tests do not use the deleted temporary one.
  ~EditorInWindow() { PhotoLibrary::setCurrentFolder({}); }

  // Share, Save on the share screen, OK, and back to the editor.
  void saveFromShareScreen() {
    click(editor->shareButton());
    // After Share, the screen on top must be the share screen.
    auto *share = dynamic_cast<ShareViewController *>(window.topViewController());
    ASSERT_NE(share, nullptr);
    click(share->saveButton);
    AlertView *saved = shownAlert(&window);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->title(), "Saved!");
    click(saved->buttons().at(1));
    click(share->backButton);
    // The test waits until the editor is the top screen again before going on.
    ASSERT_TRUE(processEventsUntil([&] { return window.topViewController() == editor.data(); }));
  }

  QTemporaryDir library;
  PhoneWindow window{DeviceProfile()};
  QPointer<PhotoFrameView> editor;
};

} // namespace

TEST(EditorKeys, BackAfterASaveLeavesWithoutAskingUntilTheNextChange) {
  {
    EditorInWindow app(solidImage(Qt::red));
    commit(app.editor, Qt::green);
    app.saveFromShareScreen();
    click(app.editor->backButton());
    // After the save, Back asks nothing. The alert search waits out its full time before returning
    // null.
    EXPECT_EQ(shownAlert(&app.window), nullptr);
    EXPECT_TRUE(processEventsUntil([&] { return app.editor.isNull(); }, kPatienceMs));
  }
  // A change after the save is unsaved again.
  EditorInWindow app(solidImage(Qt::red));
  commit(app.editor, Qt::green);
  app.saveFromShareScreen();
  // A sticker placed after the save makes the editor unsaved again, so Back asks once more.
  app.editor->stickers().placeSticker(QStringLiteral("a1"));
  click(app.editor->backButton());
  AlertView *alert = shownAlert(&app.window);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Discard your edits?");
}

TEST(EditorKeys, ClosingTheWindowWithEditsAsksLikeBack) {
  EditorInWindow app(solidImage(Qt::red));
  // Without edits the window closes at once.
  EXPECT_TRUE(app.window.close());
  app.window.show();

  commit(app.editor, Qt::green);
  // With an edit, close() is refused and the same question as Back appears.
  EXPECT_FALSE(app.window.close());
  AlertView *alert = shownAlert(&app.window);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Discard your edits?");
  EXPECT_EQ(alert->buttonTitles(), (QStringList{"Discard", "Keep Editing"}));
  // Esc keeps editing, in an open window.
  QTest::keyClick(alert, Qt::Key_Escape);
  EXPECT_TRUE(app.window.isVisible());
  ASSERT_FALSE(app.editor.isNull());

  // Asked over the screen on top: the share screen over the editor.
  click(app.editor->shareButton());
  ViewController *share = app.window.topViewController();
  ASSERT_NE(share, app.editor.data());
  EXPECT_FALSE(app.window.close());
  alert = shownAlert(&app.window);
  ASSERT_NE(alert, nullptr);
  // The question is parented to the share screen on top, not to the editor beneath it.
  EXPECT_EQ(alert->parentWidget(), share);
  // Discard closes the window.
  click(alert->buttons().at(0));
  EXPECT_FALSE(app.window.isVisible());
}

TEST(EditorKeys, ControlOOpensTheGallery) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  bool opened = false;
  // The picker hook is replaced by a flag, so no real gallery opens. Ctrl+O must call the hook and
  // select Gallery in the tool menu.
  e->openPhotoPicker = [&] { opened = true; };
  QTest::keyClick(e, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(opened);
  EXPECT_EQ(e->mainCollectBtnIndex(), Gallery);
}
