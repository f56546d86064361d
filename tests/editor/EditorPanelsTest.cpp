/*
 * Drives the photo editor through a test harness and checks how its tool panels slide in and out,
 * what Done and Cancel commit, and how the tool menu, collections and adjustment tiles set up
 * their views. A panel's position is read from its bottom constraint: 0 means shown, and 300 means
 * parked below the screen (400 for the text style panel). The settled helper waits until no
 * constraint is animating and then reads all eight constants, so each position check comes after
 * it. EachToolMenuCellOpensItsTool, DoneAndCancelButtonsHideTheirPanels and
 * DoneCommitsOnlyAPendingPreview build a new harness for every case, so each case starts with the
 * same panels and undo history.
 */
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/AdjustmentsTool.h"
#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "ui/AdjustCell.h"
#include "ui/MainBtnsCell.h"
#include "uikit/BottomConstraint.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"
#include "uikit/Slider.h"

#include <QAbstractButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// Bottom-constraint constants of the eight sliding panels, in the order constraintsOf returns
// them. The defaulted == lets a single EXPECT_EQ compare all eight values.
struct Constants {
  qreal frame, effects, filter, adjust, bg, sticker, overlay, textAdjust;
  bool operator==(const Constants &) const = default;
};

// gtest uses this printer to show a failing Constants value field by field instead of as raw
// bytes.
std::ostream &operator<<(std::ostream &out, const Constants &c) {
  return out << "frame " << c.frame << " effects " << c.effects << " filter " << c.filter
             << " adjust " << c.adjust << " bg " << c.bg << " sticker " << c.sticker << " overlay "
             << c.overlay << " text " << c.textAdjust;
}

// The order here must match the field order of Constants, because settled fills the struct by
// position from this list: index 0 is frames and index 7 is the text style panel.
QList<BottomConstraint *> constraintsOf(PhotoFrameView *e) {
  return {e->frames().frameViewBottomConstraint(),   e->effects().effectsViewBottomConstraint(),
          e->filters().filterViewBottomConstraint(), e->adjustments().adjustViewBottomConstraint(),
          e->background().bgViewBottomConstraint(),  e->stickers().stickerViewBottomConstraint(),
          e->overlayViewBottomConstraint(),          e->text().textAdjustViewBottomConstraint()};
}

// The constants once every running animation has arrived.
Constants settled(PhotoFrameView *e) {
  // Polls events for at most kPatienceMs until none of the eight constraints is animating. A
  // timeout is recorded as a failure, but the constants are still read and returned.
  EXPECT_TRUE(processEventsUntil(
      [&] {
        for (BottomConstraint *constraint : constraintsOf(e))
          if (constraint->isAnimating())
            return false;
        return true;
      },
      kPatienceMs));
  const auto c = constraintsOf(e);
  return {c[0]->constant(), c[1]->constant(), c[2]->constant(), c[3]->constant(),
          c[4]->constant(), c[5]->constant(), c[6]->constant(), c[7]->constant()};
}

// The resting state with every panel hidden: the seven tool panels park at 300 and the text style
// panel at 400.
constexpr Constants kAllHidden{300, 300, 300, 300, 300, 300, 300, 400};

// Waits until the rear image view's transform equals target exactly. It returns false on timeout,
// so the caller can EXPECT on the result.
bool settledTransform(PhotoFrameView *e, const QTransform &target) {
  return processEventsUntil([&] { return e->rearImageView()->affineTransform() == target; },
                            kPatienceMs);
}

} // namespace

// For each tool menu item, a tap from the all-hidden state shows only that tool's panel. Text and
// Gallery are the exceptions: they show no panel and instead open the text entry or call the photo
// picker hook.
TEST(EditorPanels, EachToolMenuCellOpensItsTool) {
  struct Case {
    ToolMenuItem tool;
    Constants after;
    bool entryShown;   // the text entry overlay
    bool pickerOpened; // the gallery's photo picker
  };
  const Case cases[] = {
      {Frames, {0, 300, 300, 300, 300, 300, 300, 400}, false, false},
      {Effects, {300, 0, 300, 300, 300, 300, 300, 400}, false, false},
      {Filters, {300, 300, 0, 300, 300, 300, 300, 400}, false, false},
      {Tools, {300, 300, 300, 0, 300, 300, 300, 400}, false, false},
      {Background, {300, 300, 300, 300, 0, 300, 300, 400}, false, false},
      {Text, kAllHidden, true, false},
      {Sticker, {300, 300, 300, 300, 300, 0, 300, 400}, false, false},
      {Gallery, kAllHidden, false, true},
  };
  for (const Case &c : cases) {
    EditorHarness harness(solidImage(Qt::red));
    PhotoFrameView *e = harness.editor;
    bool pickerOpened = false;
    // The picker hook is replaced by one that only sets a flag, so the Gallery case can be checked
    // without any picker.
    e->openPhotoPicker = [&] { pickerOpened = true; };
    // A baseline check that the fresh editor starts with every panel parked, so the later values
    // show only what the tap changed.
    EXPECT_EQ(settled(e), kAllHidden);
    tapCell(e->mainCollection(), c.tool);
    EXPECT_EQ(settled(e), c.after) << "tool " << int(c.tool);
    EXPECT_EQ(e->text().textView()->isVisible(), c.entryShown) << "tool " << int(c.tool);
    EXPECT_EQ(pickerOpened, c.pickerOpened) << "tool " << int(c.tool);
    // isFirst is an optional; after any tool tap it must hold false, not be empty.
    EXPECT_EQ(e->isFirst(), std::optional<bool>(false));
    // The menu records the tapped index, which here is the ToolMenuItem value passed to tapCell.
    EXPECT_EQ(e->mainCollectBtnIndex(), c.tool);
    // A shown panel sits on the screen's bottom edge; a hidden one below it.
    const QRect frames = e->frames().panel()->geometry();
    // Only the frames panel's geometry is checked. It must sit flush with the bottom edge when
    // frames is the open tool, and lie wholly at or below that edge otherwise.
    if (c.after.frame == 0)
      EXPECT_EQ(frames.top() + frames.height(), e->height());
    else
      EXPECT_GE(frames.top(), e->height());
  }
}

// Choosing tools one after another does not close the panels opened earlier. Gallery then closes
// some of them, as the comment below lists.
TEST(EditorPanels, OpeningAPanelLeavesOthersOpenUntilGallery) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  bool pickerOpened = false;
  e->openPhotoPicker = [&] { pickerOpened = true; };
  e->chooseTool(Frames);
  e->chooseTool(Effects);
  e->chooseTool(Background);
  e->chooseTool(Sticker);
  e->chooseTool(Filters);
  // Adjust, overlay and text style were never opened, so they stay at 300, 300 and 400.
  EXPECT_EQ(settled(e), (Constants{0, 0, 0, 300, 0, 0, 300, 400}));
  e->chooseTool(Gallery);
  EXPECT_TRUE(pickerOpened);
  // Gallery closes frames, effects, background and stickers, not filters.
  EXPECT_EQ(settled(e), (Constants{300, 300, 0, 300, 300, 300, 300, 400}));
}

// Each Done button, and the adjustments' Cancel, must bring the editor back to the all-hidden
// state. Buttons are reached through function pointers because the editor that owns them is built
// inside the loop.
TEST(EditorPanels, DoneAndCancelButtonsHideTheirPanels) {
  struct Case {
    ToolMenuItem tool;
    QAbstractButton *(*button)(PhotoFrameView *);
  };
  const Case cases[] = {
      {Frames, [](PhotoFrameView *e) { return e->frames().panel()->doneButton(); }},
      {Effects, [](PhotoFrameView *e) { return e->effects().panel()->doneButton(); }},
      {Filters, [](PhotoFrameView *e) { return e->filters().panel()->doneButton(); }},
      {Tools, [](PhotoFrameView *e) { return e->adjustments().panel()->doneButton(); }},
      {Tools, [](PhotoFrameView *e) { return e->adjustments().panel()->cancelButton(); }},
      {Sticker, [](PhotoFrameView *e) { return e->stickers().panel()->doneButton(); }},
      {Background, [](PhotoFrameView *e) { return e->background().panel()->doneButton(); }},
  };
  for (const Case &c : cases) {
    EditorHarness harness(solidImage(Qt::red));
    PhotoFrameView *e = harness.editor;
    e->chooseTool(c.tool);
    // Waits for the opening slide to finish before clicking, so the final settled value shows only
    // the effect of the close.
    settled(e);
    QTest::mouseClick(c.button(e), Qt::LeftButton);
    EXPECT_EQ(settled(e), kAllHidden) << "tool " << int(c.tool);
  }
}

// The text style panel is shown directly through showPanel rather than from the tool menu. Both
// Done and Cancel park it at 400.
TEST(EditorPanels, TextStylePanelParksAt400) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  e->showPanel(text.textAdjustViewBottomConstraint());
  EXPECT_EQ(settled(e).textAdjust, 0);
  click(text.panel()->doneButton());
  EXPECT_EQ(settled(e).textAdjust, 400);
  e->showPanel(text.textAdjustViewBottomConstraint());
  settled(e);
  click(text.panel()->cancelButton());
  EXPECT_EQ(settled(e).textAdjust, 400);
}

// For filters, effects and adjustments, a preview is made and the canvas must show the back-up
// image. Done then copies that image into the current image and adds one history entry, and a
// second Done with nothing picked adds none.
TEST(EditorPanels, DoneCommitsOnlyAPendingPreview) {
  // Each tool makes its preview with its own controls.
  struct Case {
    ToolMenuItem tool;
    void (*preview)(PhotoFrameView *);
    bool (*pending)(PhotoFrameView *);
    QAbstractButton *(*done)(PhotoFrameView *);
  };
  const Case cases[] = {
      {Filters,
       [](PhotoFrameView *e) {
         // The look renderer is swapped for one that always returns solid green, so the preview is
         // known and differs from the test photo.
         e->filters().setLookRenderer(
             [](const Image &, const QString &) { return solidImage(Qt::green); });
         // Waits for the filter strip to build its items, since item(5) exists only after that.
         ASSERT_TRUE(stripFilled(e->filters().filterScrollView()));
         e->filters().filterScrollView()->item(5)->click();
       },
       [](PhotoFrameView *e) { return e->filters().isFilterTapped(); },
       [](PhotoFrameView *e) { return e->filters().panel()->doneButton(); }},
      {Effects, [](PhotoFrameView *e) { tapCell(e->effects().effectCollection(), 3); },
       [](PhotoFrameView *e) { return e->effects().isEffectTapped(); },
       [](PhotoFrameView *e) { return e->effects().panel()->doneButton(); }},
      {Tools,
       [](PhotoFrameView *e) {
         // The renderer returns solid green whatever the adjustment and value.
         e->adjustments().setRenderer(
             [](const Image &, Adjustment, double) { return solidImage(Qt::green); });
         tapCell(e->adjustments().adjustCollection(), 1);
         Slider *slider = e->adjustments().effectSlider();
         // The click at the slider's centre changes its value, and that change is what makes an
         // adjustment pending; tapping a tile alone does not.
         QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
       },
       [](PhotoFrameView *e) { return e->adjustments().isAdjustTapped(); },
       [](PhotoFrameView *e) { return e->adjustments().panel()->doneButton(); }},
  };
  for (const Case &c : cases) {
    EditorHarness harness(Image(makeTestPhoto(60, 80), 1.0));
    PhotoFrameView *e = harness.editor;
    openTool(e, c.tool);
    c.preview(e);
    // Waits until the adjustments tool is no longer rendering before any preview is read; for the
    // other tools this passes once that tool is idle.
    ASSERT_TRUE(processEventsUntil([&] { return !e->adjustments().isRendering(); }, kPatienceMs));
    ASSERT_TRUE(c.pending(e)) << "tool " << int(c.tool);
    const Image preview = e->document().backUpImg();
    EXPECT_EQ(e->rearImageView()->image().qimage(), preview.qimage()) << "tool " << int(c.tool);
    click(c.done(e));
    EXPECT_EQ(e->document().currentImg().qimage(), preview.qimage()) << "tool " << int(c.tool);
    // The history starts with one entry, so 2 means exactly one commit.
    EXPECT_EQ(e->document().Doneundoarray().size(), 2) << "tool " << int(c.tool);
    EXPECT_FALSE(c.pending(e)) << "tool " << int(c.tool);
    // Done again with nothing picked commits nothing.
    openTool(e, c.tool);
    click(c.done(e));
    EXPECT_EQ(e->document().Doneundoarray().size(), 2) << "tool " << int(c.tool);
  }
}

// Cancel after a slider preview parks the panel, clears the pending flag and puts the red
// committed photo back on the canvas. A later Done then leaves the history at its single starting
// entry.
TEST(EditorPanels, AdjustCancelShowsTheCommittedPhotoAndLeavesNothingPending) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  e->adjustments().setRenderer(
      [](const Image &, Adjustment, double) { return solidImage(Qt::green); });
  openTool(e, Tools);
  tapCell(e->adjustments().adjustCollection(), 1);
  Slider *slider = e->adjustments().effectSlider();
  // A tap a quarter of the way along the slider moves its value, which runs the green renderer.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 4, slider->height() / 2));
  // Waits until the green preview reaches the canvas before cancelling.
  ASSERT_TRUE(processEventsUntil(
      [&] { return colorOf(e->rearImageView()->image()) == QColor(Qt::green); }, kPatienceMs));
  click(e->adjustments().panel()->cancelButton());
  EXPECT_EQ(settled(e).adjust, 300);
  EXPECT_FALSE(e->adjustments().isAdjustTapped());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
  // A later Done has nothing to commit.
  openTool(e, Tools);
  click(e->adjustments().panel()->doneButton());
  EXPECT_EQ(colorOf(e->document().currentImg()), QColor(Qt::red));
  EXPECT_EQ(e->document().Doneundoarray().size(), 1);
}

// Opening Background sets the photo's transform to a uniform 0.8 scale about the same centre and
// checks the add mode. Done resets the transform to identity and flattens the canvas into a 1125
// by 1500 image, which becomes a new history entry.
TEST(EditorPanels, BackgroundShrinksThePhotoUntilDone) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  BackgroundTool &bg = e->background();
  // A rotated and enlarged transform is set first; the exact 0.8 scale expected afterwards shows
  // that it is replaced, not combined.
  e->rearImageView()->setAffineTransform(QTransform().rotate(30).scale(1.5, 1.5));
  const QPointF centre = e->rearImageView()->center();
  tapCell(e->mainCollection(), Background);
  EXPECT_TRUE(settledTransform(e, QTransform::fromScale(0.8, 0.8)));
  EXPECT_EQ(e->rearImageView()->center(), centre);
  EXPECT_TRUE(bg.addBgBtn()->isChecked());
  EXPECT_FALSE(bg.changeBgBtn()->isChecked());
  // The selected mode's label takes the accent colour and the other stays white.
  EXPECT_EQ(bg.addBgLbl()->textColor(), phone::accent());
  EXPECT_EQ(bg.changeBGLbl()->textColor(), QColor(Qt::white));
  settled(e);
  click(bg.panel()->doneButton());
  EXPECT_TRUE(settledTransform(e, QTransform()));
  EXPECT_EQ(settled(e).bg, 300);
  // The flattened canvas is the new working photo, recorded in the history.
  EXPECT_EQ(e->document().currentImg().sizePx(), QSize(1125, 1500));
  EXPECT_EQ(e->document().Doneundoarray().size(), 2);
}

// Change mode shows the automatic background and also makes it the current image. Switching back
// to add shows the red original on the canvas, while the current image stays blue.
TEST(EditorPanels, BackgroundModesShowTheHandedOverPhotoOrTheCutOut) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  BackgroundTool &bg = e->background();
  openTool(e, Background);
  // The automatic background is set after the tool opens and before the change button is clicked.
  e->document().setAutoBgImg(solidImage(Qt::blue));
  click(bg.changeBgBtn());
  EXPECT_TRUE(bg.changeBgBtn()->isChecked());
  EXPECT_FALSE(bg.addBgBtn()->isChecked());
  EXPECT_EQ(bg.changeBGLbl()->textColor(), phone::accent());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::blue));
  EXPECT_EQ(colorOf(e->document().currentImg()), QColor(Qt::blue));
  click(bg.addBgBtn());
  EXPECT_TRUE(bg.addBgBtn()->isChecked());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
  EXPECT_EQ(colorOf(e->document().currentImg()), QColor(Qt::blue)); // until Done
}

// Choosing Text opens the entry for a new sticker, and its cross closes it.
TEST(EditorPanels, TextToolOpensTheEntry) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  e->chooseTool(Text);
  EXPECT_TRUE(text.parameters().isTextNew);
  EXPECT_TRUE(text.textView()->isVisible());
  click(text.textviewcrossButton());
  EXPECT_FALSE(text.textView()->isVisible());
  // Done on an empty entry creates nothing and opens no style panel.
  e->chooseTool(Text);
  click(text.textviewdoneButton());
  EXPECT_FALSE(text.textView()->isVisible());
  EXPECT_EQ(settled(e).textAdjust, 400);
}

// No menu title starts highlighted. Tapping Sticker colours only its title with the accent colour
// and opens the sticker panel.
TEST(EditorCollections, ToolMenuMarksTheChosenTool) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  // Each item is scrolled into view before its cell is fetched. A null cell becomes an invalid
  // QColor, which makes the list comparison fail.
  auto titleColours = [&] {
    QList<QColor> colours;
    for (int i = 0; i < e->mainCollection()->numberOfItems(); ++i) {
      e->mainCollection()->scrollToItem(i);
      auto *cell = static_cast<MainBtnsCell *>(e->mainCollection()->cellForItem(i));
      colours << (cell ? cell->btnTextLbl->textColor() : QColor());
    }
    return colours;
  };
  EXPECT_EQ(e->mainCollection()->numberOfItems(), 8);
  EXPECT_EQ(titleColours(), QList<QColor>(8, Qt::white)); // not even item 0
  e->mainCollection()->tapItem(int(Sticker));
  QList<QColor> expected(8, Qt::white);
  expected[int(Sticker)] = phone::accent();
  EXPECT_EQ(titleColours(), expected);
  EXPECT_EQ(settled(e).sticker, 0);
}

// Checks each collection's item count, item size and gap. The gap runs from the first item's right
// edge to the second item's left edge; for example, tool menu items are 68 by 69 with 15 between
// them.
TEST(EditorCollections, SizesAndSpacings) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  struct Case {
    CollectionView *collection;
    QSizeF size;
    qreal spacing;
    int count;
  };
  const Case cases[] = {
      {e->mainCollection(), {68, 69}, 15, 8},
      {e->adjustments().adjustCollection(), {74, 69}, 13, 8},
      {e->stickers().stickerCollection(), {78, 78}, 15, 6},
      {e->effects().effectCollection(), {59, 78}, 10, 8},
  };
  for (const Case &c : cases) {
    const std::string name = c.collection->objectName().toStdString();
    EXPECT_EQ(c.collection->numberOfItems(), c.count) << name;
    const QRectF first = c.collection->layoutFrameForItem(0);
    const QRectF second = c.collection->layoutFrameForItem(1);
    EXPECT_EQ(first.size(), c.size) << name;
    EXPECT_EQ(second.left() - first.right(), c.spacing) << name;
  }
}

// Tapping each adjustment tile loads that adjustment's range and stored value into the shared
// slider, sets the name label and highlights the tile, but makes nothing pending. Before the panel
// opens, the slider is already set up for brightness, with a range of 0 to 0.8.
TEST(EditorCollections, AdjustmentTilePreparesTheSlider) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  AdjustmentsTool &tool = e->adjustments();
  struct Case {
    int index;
    double minimum, maximum, value;
    const char *label;
  };
  const Case cases[] = {
      {0, 0, 0.8, 0.4, "BRIGHTNESS"},
      {1, 0.3, 1.0, 0.5, "CONTRAST"},
      {2, 0.3, 1.0, 0.3, "SATURATION"}, // 0.2 lies below the range
      {3, 0, 180, 0.2, "HUE"},
      {4, 0, 1.0, 0.5, "SHARPNESS"},
      {5, 0, 16000, 8000, "TEMPERATURE"},
      {6, -1.2, 1.2, 0.5, "VIBRANCE"},
      {7, 0, 6.0, 6.0, "VIGNETTE"},
  };
  EXPECT_EQ(tool.effectSlider()->maximumValue(), 0.8);
  EXPECT_EQ(tool.effectNameLbl()->text(), "BRIGHTNESS");
  EXPECT_EQ(tool.parameters().selected, Adjustment::Brightness);
  EXPECT_FALSE(tool.isAdjustTapped());
  openTool(e, Tools);
  // The slider shows a stored value clamped to its range: saturation's stored 0.2 appears as the
  // minimum 0.3, while the stored value stays 0.2.
  for (const Case &c : cases) {
    tapCell(tool.adjustCollection(), c.index);
    EXPECT_EQ(int(tool.parameters().selected), c.index);
    EXPECT_FALSE(tool.isAdjustTapped()); // a tile alone leaves nothing to commit
    EXPECT_DOUBLE_EQ(tool.effectSlider()->minimumValue(), c.minimum) << c.label;
    EXPECT_DOUBLE_EQ(tool.effectSlider()->maximumValue(), c.maximum) << c.label;
    EXPECT_DOUBLE_EQ(tool.effectSlider()->value(), c.value) << c.label;
    EXPECT_EQ(tool.effectNameLbl()->text(), c.label);
    // Scrolled into view so that cellForItem returns the cell whose label colour is checked.
    tool.adjustCollection()->scrollToItem(c.index);
    auto *cell = static_cast<AdjustCell *>(tool.adjustCollection()->cellForItem(c.index));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->adjustLblName->textColor(), phone::accent());
  }
  // unchanged until the slider moves
  EXPECT_DOUBLE_EQ(tool.parameters().value(Adjustment::Saturation), 0.2);
}

// Tapping effect 0 after another effect drops the preview: the canvas shows the red committed
// photo again and nothing is pending.
TEST(EditorCollections, EffectNoneShowsTheCommittedPhoto) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  openTool(e, Effects);
  tapCell(e->effects().effectCollection(), 2);
  ASSERT_TRUE(e->effects().isEffectTapped());
  tapCell(e->effects().effectCollection(), 0);
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
  EXPECT_FALSE(e->effects().isEffectTapped());
}
