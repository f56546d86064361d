// The photo tools and stickers, driven through their own controls.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EffectsTool.h"
#include "pixels/EffectBlend.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/CollectionView.h"

#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

enum Tool { Frames, Effects, Filters, Tools, Background, Text, Sticker, Gallery };

Image testPhoto() {
  return Image(makeTestPhoto(90, 120), 1.0);
}

} // namespace

TEST(EditorEffects, PreviewIsTheTestedBlendKernelsResult) {
  const Image photo = testPhoto();
  EditorHarness harness(photo);
  PhotoFrameView *e = harness.editor;
  EffectsTool &effects = e->effects();
  ASSERT_TRUE(stripFilled(effects.effectScrollView()));
  openTool(e, Effects);
  // The first effect of every category, each over the committed photo.
  for (int category = 0; category < effects.parameters().effectCatArr.size(); ++category) {
    effects.effectScrollView()->item(category)->click();
    tapCell(effects.effectCollection(), 1);
    const QString name = effects.parameters().effectArray.value(1);
    const Image expected = EffectBlend::apply(photo, Assets::image(name), 3);
    ASSERT_FALSE(expected.isNull()) << name.toStdString();
    EXPECT_EQ(e->rearImageView()->image().qimage(), expected.qimage()) << name.toStdString();
    EXPECT_EQ(e->rearImageView()->image().scale(), 3);
    EXPECT_EQ(e->document().backUpImg().qimage(), expected.qimage()) << name.toStdString();
    EXPECT_EQ(e->rearImageView()->contentMode(), CanvasImageView::ContentMode::AspectFit);
  }
}

TEST(EditorEffects, MissingArtworkLeavesTheCanvas) {
  FakeAssets assets({}); // no effect artwork at all
  EditorHarness harness(solidImage(Qt::red));
  PhotoFrameView *e = harness.editor;
  openTool(e, Effects);
  tapCell(e->effects().effectCollection(), 1);
  EXPECT_FALSE(e->effects().isEffectTapped());
  EXPECT_EQ(colorOf(e->rearImageView()->image()), QColor(Qt::red));
}
