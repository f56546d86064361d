#include "EditorHarness.h"
#include "TestSupport.h"

#include "app/ScreenCatalogue.h"
#include "editor/CanvasImageView.h"
#include "editor/FramesTool.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "screens/ShareViewController.h"
#include "uikit/Slider.h"

#include <QGraphicsScene>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

TEST(EditorExport, FlattenedSizeFollowsTheProfile) {
  struct Case {
    DeviceProfile profile;
    QSize pixels;
  };
  const Case cases[] = {
      {{375, 812, 3}, {1125, 1500}},
      {{375, 667, 2}, {750, 1000}},
      {{414, 896, 2}, {828, 1104}},
  };
  for (const Case &c : cases) {
    EditorHarness harness(solidImage(Qt::red), c.profile);
    const Image picture = harness.editor->flattenCanvas();
    EXPECT_EQ(picture.sizePx(), c.pixels) << c.profile.toString().toStdString();
    EXPECT_EQ(picture.scale(), c.profile.scale);
  }
}

TEST(EditorExport, HalfTransparentFrameOverThePhoto) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  e->frontImageView()->setImage(solidImage(Qt::red));
  FramesTool &frames = e->frames();
  frames.overlayOpacitySlider()->setValue(0.5);
  frames.opacitySlider(frames.overlayOpacitySlider());
  const QColor pixel = e->flattenCanvas().qimage().pixelColor(500, 700);
  EXPECT_NEAR(pixel.red(), 128, 3);
  EXPECT_NEAR(pixel.blue(), 127, 3);
  EXPECT_EQ(pixel.alpha(), 255);

  // At opacity 0 the frame is still chosen but absent from the picture.
  frames.overlayOpacitySlider()->setValue(0);
  frames.opacitySlider(frames.overlayOpacitySlider());
  EXPECT_EQ(e->flattenCanvas().qimage().pixelColor(500, 700), QColor(Qt::blue));
  EXPECT_FALSE(e->frontImageView()->image().isNull());
}

TEST(EditorExport, UncoveredAreasStayTransparent) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  e->rearImageView1()->setImage(Image()); // no background picture
  e->rearImageView()->setAffineTransform(QTransform::fromScale(0.8, 0.8));
  const QImage picture = e->flattenCanvas().qimage();
  EXPECT_EQ(picture.pixelColor(5, 5).alpha(), 0);
  EXPECT_EQ(picture.pixelColor(562, 750), QColor(Qt::blue));
}

TEST(EditorExport, ShareHidesTheSelectedStickersHandlesAndNoPictureShowsThem) {
  ScreenCatalogue::registerAll();
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  // A name without artwork, so that only the handles differ.
  e->stickers().placeSticker(QStringLiteral("no-such-sticker"));
  StickerContainer *sticker = e->stickerRegistry().selectedStickerView();
  ASSERT_TRUE(sticker);
  EXPECT_TRUE(sticker->editingHandlesShown());
  // Handles are drawn on the screen only, never into a picture.
  const Image withHandles = e->flattenCanvas();
  e->shareBtn(nullptr);
  auto *share = dynamic_cast<ShareViewController *>(e->presentedViewController());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->finalImage.sizePx(), QSize(1125, 1500));
  EXPECT_EQ(e->document().Doneundoarray().size(), 1); // the document stays as it was
  EXPECT_FALSE(sticker->editingHandlesShown());
  EXPECT_EQ(e->stickerRegistry().selectedStickerView(), sticker); // still selected
  // Without handles the sticker area shows the photo (the sticker art is missing).
  const QImage picture = e->flattenCanvas().qimage();
  EXPECT_EQ(withHandles.qimage(), picture);
  EXPECT_EQ(picture.pixelColor(562, 750), QColor(Qt::blue));
  // The close handle's corner, at the top left of the 100-point sticker.
  EXPECT_EQ(picture.pixelColor(3 * (187.5 - 50), 3 * (250 - 50)), QColor(Qt::blue));
}

TEST(EditorExport, StickersAreFlattenedAtTheirPlace) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  // A sticker whose art is a red square, moved to the top-left quarter.
  auto *content = new CanvasImageView(QSizeF(100, 100));
  content->setImage(solidImage(Qt::red, 10, 10));
  auto *sticker = new StickerContainer(content);
  sticker->setCenter(QPointF(100, 100));
  e->stickerRegistry().place(sticker, StickerRegistry::Kind::Picture);
  e->stickerRegistry().selectSticker(nullptr);
  const QImage picture = e->flattenCanvas().qimage();
  EXPECT_EQ(picture.pixelColor(300, 300), QColor(Qt::red)); // (100, 100) pt at 3×
  EXPECT_EQ(picture.pixelColor(900, 1200), QColor(Qt::blue));
}
