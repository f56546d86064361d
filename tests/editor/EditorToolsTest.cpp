// The photo tools and stickers, driven through their own controls.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/AdjustmentsTool.h"
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "pixels/EffectBlend.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/CollectionView.h"
#include "uikit/Slider.h"

#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// A 90 by 120 photo at scale 1.0 is small enough that the editor uses it unscaled as the effects
// preview base, which the effects test relies on.
Image testPhoto() {
  return Image(makeTestPhoto(90, 120), 1.0);
}

} // namespace

TEST(EditorEffects, PreviewIsTheTestedBlendKernelsResult) {
  const Image photo = testPhoto();
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  EffectsTool &effects = e->effects();
  // The category strip must be filled before its items can be clicked by index.
  ASSERT_TRUE(stripFilled(effects.effectScrollView()));
  openTool(e, Effects);
  // The first effect of every category, each over the committed photo.
  for (int category = 0; category < effects.parameters().effectCatArr.size(); ++category) {
    // The effect name is read only after the category click, so it comes from that category's
    // array; cell 1 and entry 1 name the same effect.
    effects.effectScrollView()->item(category)->click();
    tapCell(effects.effectCollection(), 1);
    const QString name = effects.parameters().effectArray.value(1);
    // At the photo's own resolution: a photo no larger than the canvas is
    // its own preview base.
    const Image expected = EffectBlend::apply(photo, Assets::image(name), photo.scale());
    ASSERT_FALSE(expected.isNull()) << name.toStdString();
    // The result must appear both on the rear image view and as the document's backup image.
    EXPECT_EQ(e->rearImageView()->image().qimage(), expected.qimage()) << name.toStdString();
    EXPECT_EQ(e->rearImageView()->image().sizePx(), photo.sizePx());
    EXPECT_EQ(e->document().backUpImg().qimage(), expected.qimage()) << name.toStdString();
    EXPECT_EQ(e->rearImageView()->contentMode(), CanvasImageView::ContentMode::AspectFit);
  }
}

TEST(EditorEffects, MissingArtworkLeavesTheCanvas) {
  // The editor is expected to find no effect artwork, so an effect tap must not mark an effect as
  // tapped or change the red canvas.
  FakeAssets assets({}); // no effect artwork at all
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  openTool(e, Effects);
  tapCell(e->effects().effectCollection(), 1);
  EXPECT_FALSE(e->effects().isEffectTapped());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
}

TEST(EditorFilters, LooksRenderFromTheCommittedPhotoAndNeverStack) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  FiltersTool &filters = e->filters();
  QStringList rendered;
  QList<QColor> inputs;
  ASSERT_TRUE(stripFilled(filters.filterScrollView()));
  // The stub records each look name and the colour it was given. After clicking 5 and then 7, both
  // inputs must be red, not look 5's green, and the canvas ends blue from Parvello7.
  filters.setLookRenderer([&](const Image &photo, const QString &name) {
    rendered << name;
    inputs << colorOf(photo);
    return name == QStringLiteral("Parvello7") ? solidImage(Qt::blue) : solidImage(Qt::green);
  });
  filters.filterScrollView()->item(5)->click();
  filters.filterScrollView()->item(7)->click();
  EXPECT_EQ(rendered, QStringList({"Parvello5", "Parvello7"}));
  EXPECT_EQ(inputs, QList<QColor>({Qt::red, Qt::red}));
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::blue));
  EXPECT_TRUE(filters.isFilterTapped());

  // "none" shows the committed photo and leaves nothing to commit.
  filters.filterScrollView()->item(0)->click();
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
  EXPECT_FALSE(filters.isFilterTapped());
  // With no look pending, finishing the tool must leave the undo array with just one entry.
  filters.filterDone();
  EXPECT_EQ(e->document().Doneundoarray().size(), 1);
}

TEST(EditorFilters, ALookThatCannotBeRenderedLeavesTheCanvas) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  FiltersTool &filters = e->filters();
  // A null image stands for a failed render, so nothing may be staged: no tapped look, a red
  // canvas and a null backup.
  filters.setLookRenderer([](const Image &, const QString &) { return Image(); });
  ASSERT_TRUE(stripFilled(filters.filterScrollView()));
  filters.filterScrollView()->item(3)->click();
  EXPECT_FALSE(filters.isFilterTapped());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
  EXPECT_TRUE(e->document().backUpImg().isNull());
}

TEST(EditorAdjustments, SliderStoresTheValueAndRendersTheChosenAdjustment) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  AdjustmentsTool &tool = e->adjustments();
  QList<std::pair<Adjustment, double>> calls;
  // Each call is recorded so the test can check which adjustment and which value reached the
  // renderer.
  tool.setRenderer([&](const Image &photo, Adjustment adjustment, double value) {
    calls << std::pair{adjustment, value};
    EXPECT_EQ(colorOf(photo), QColor(Qt::red)); // always the committed photo
    return solidImage(Qt::green);
  });
  openTool(e, Tools);
  tapCell(tool.adjustCollection(), int(Adjustment::Temperature)); // 0 … 16000
  Slider *slider = tool.effectSlider();
  // A tap a quarter along the track, away from the thumb in the middle.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 4, slider->height() / 2));
  // The render may finish after the click returns, so events are pumped until the tool stops
  // rendering.
  ASSERT_TRUE(processEventsUntil([&] { return !tool.isRendering(); }, kPatienceMs));
  ASSERT_EQ(calls.size(), 1);
  // The tap lands left of the middle, so the value must fall below the 8000 midpoint.
  EXPECT_LT(slider->value(), 8000);
  EXPECT_EQ(calls[0].first, Adjustment::Temperature);
  // The renderer and the stored parameters must both get exactly the slider's value.
  EXPECT_DOUBLE_EQ(calls[0].second, slider->value());
  EXPECT_DOUBLE_EQ(tool.parameters().value(Adjustment::Temperature), slider->value());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::green));
  // Choosing the tile again shows the stored value.
  tapCell(tool.adjustCollection(), int(Adjustment::Brightness));
  tapCell(tool.adjustCollection(), int(Adjustment::Temperature));
  EXPECT_DOUBLE_EQ(slider->value(), tool.parameters().value(Adjustment::Temperature));
}

TEST(EditorStickers, PlacingSelectsTheNewestAndNumbersThemInTurn) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  StickerRegistry &registry = e->stickerRegistry();
  openTool(e, Sticker);
  tapCell(e->stickers().stickerCollection(), 0);
  tapCell(e->stickers().stickerCollection(), 3);
  ASSERT_EQ(registry.allStickerView().size(), 2);
  StickerContainer *first = registry.allStickerView().at(0);
  StickerContainer *second = registry.allStickerView().at(1);
  EXPECT_EQ(first->tag(), 1);
  EXPECT_EQ(second->tag(), 2);
  // count() reads 3 after tags 1 and 2 are given out, one ahead of the newest tag.
  EXPECT_EQ(registry.count(), 3);
  EXPECT_EQ(second->center(), QPointF(187.5, 250)); // the canvas centre
  EXPECT_EQ(registry.selectedStickerView(), second);
  EXPECT_TRUE(second->editingHandlesShown());
  EXPECT_FALSE(first->editingHandlesShown());
  EXPECT_GT(second->zValue(), first->zValue());
  EXPECT_TRUE(registry.allTxtStickerView().isEmpty());

  // Selecting the first again lifts it above the second.
  registry.selectSticker(first);
  EXPECT_TRUE(first->editingHandlesShown());
  EXPECT_FALSE(second->editingHandlesShown());
  EXPECT_GT(first->zValue(), second->zValue());
}

TEST(EditorStickers, TappingAPictureStickerClosesTheTextStylePanel) {
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  e->stickers().placeSticker(QStringLiteral("a1"));
  StickerContainer *sticker = e->stickerRegistry().selectedStickerView();
  BottomConstraint *textPanel = e->text().textAdjustViewBottomConstraint();
  // Constant 0 stands for the open text style panel; after the tap it must animate to 400, the
  // closed position, and the sticker must stay selected.
  textPanel->setConstant(0);
  // A real tap on the sticker in the middle of the canvas.
  const QPoint centre = e->containerView()->mapFromScene(sticker->center());
  QTest::mouseClick(e->containerView()->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_TRUE(processEventsUntil([&] { return !textPanel->isAnimating(); }, kPatienceMs));
  EXPECT_EQ(textPanel->constant(), 400);
  EXPECT_EQ(e->stickerRegistry().selectedStickerView(), sticker);
}
