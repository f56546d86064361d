/*
 * Checks what the editor's flattening and export produce: picture size from the device profile,
 * metadata kept from the source photo, frame opacity, transparency where nothing covers the
 * canvas, sticker placement and handles, and the full-size export against the screen picture. Each
 * test builds an EditorHarness on a solid or generated photo, changes the editor through its
 * tools, gestures or sticker registry, then compares sizes, pixels or the ShareViewController that
 * sharing presents. flattenCanvas gives the picture at the profile's scale, while in the last test
 * exportPicture comes out at the photo's own 2250 x 3000.
 */
#include "EditorHarness.h"
#include "TestSupport.h"

#include "app/ScreenCatalogue.h"
#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoGestures.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextStickerView.h"
#include "editor/TextTool.h"
#include "screens/ShareViewController.h"
#include "uikit/Slider.h"

#include <QGraphicsScene>
#include <QLabel>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

using namespace parvello;
using namespace parvello::test;

TEST(EditorExport, FlattenedSizeFollowsTheProfile) {
  struct Case {
    DeviceProfile profile;
    QSize pixels;
  };
  // The canvas is the profile's width by four thirds of it, in points, times the scale: 375 x 500
  // at 3 gives 1125 x 1500, and 414 x 552 at 2 gives 828 x 1104. The profiles' second numbers do
  // not change any expected size here.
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

TEST(EditorExport, TheFlattenedPictureKeepsTheSourcePhotosMetadata) {
  const PhotoMetadata metadata({{"Exif.Image.Model", 2, "X-T30"},
                                {"Exif.Photo.DateTimeOriginal", 2, "2024:05:01 10:30:15"}});
  EditorHarness harness(solidImage(Qt::red).withMetadata(metadata));
  // The front view gets another picture, so the metadata must come from the source photo and not
  // from what lies on top.
  harness.editor->frontImageView()->setImage(solidImage(Qt::blue));
  EXPECT_EQ(harness.editor->exportPicture().metadata(), metadata);
}

TEST(EditorExport, HalfTransparentFrameOverThePhoto) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  e->frontImageView()->setImage(solidImage(Qt::red));
  FramesTool &frames = e->frames();
  frames.overlayOpacitySlider()->setValue(0.5);
  // The tool's slider handler is called by hand after setValue so that the frame takes the new
  // opacity.
  frames.opacitySlider(frames.overlayOpacitySlider());
  const QColor pixel = e->flattenCanvas().qimage().pixelColor(500, 700);
  // Red at half opacity over blue gives about 128 red and 127 blue, within 3 for rounding. Alpha
  // stays 255 because the photo beneath is opaque.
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
  // With no background picture, only the photo can cover the canvas.
  e->rearImageView1()->setImage(Image()); // no background picture
  e->rearImageView()->setAffineTransform(QTransform::fromScale(0.8, 0.8));
  const QImage picture = e->flattenCanvas().qimage();
  // Shrinking the photo to 0.8 leaves the corner (5, 5) uncovered, so it must read alpha 0. (562,
  // 750) is the middle of 1125 x 1500 and still shows the photo.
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
  // The share handler is called without a sender and must present the share screen.
  e->shareBtn(nullptr);
  auto *share = dynamic_cast<ShareViewController *>(e->presentedViewController());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->finalImage.sizePx(), QSize(1125, 1500));
  // A count of 1 means sharing added no history entry.
  EXPECT_EQ(e->document().Doneundoarray().size(), 1); // the document stays as it was
  EXPECT_FALSE(sticker->editingHandlesShown());
  EXPECT_EQ(e->stickerRegistry().selectedStickerView(), sticker); // still selected
  // Without handles the sticker area shows the photo (the sticker art is missing).
  const QImage picture = e->flattenCanvas().qimage();
  EXPECT_EQ(withHandles.qimage(), picture);
  // The sticker sits at the canvas middle (187.5, 250) points, so its top-left corner is (137.5,
  // 200) points, or (412.5, 600) pixels. The 412.5 is truncated to 412 as an int argument below.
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
  // Centred at (100, 100), the 100-point square covers 50 to 150 points, which is 150 to 450
  // pixels at scale 3. So (300, 300) is red and (900, 1200) is photo.
  sticker->setCenter(QPointF(100, 100));
  e->stickerRegistry().place(sticker, StickerRegistry::Kind::Picture);
  e->stickerRegistry().selectSticker(nullptr);
  const QImage picture = e->flattenCanvas().qimage();
  EXPECT_EQ(picture.pixelColor(300, 300), QColor(Qt::red)); // (100, 100) pt at 3×
  EXPECT_EQ(picture.pixelColor(900, 1200), QColor(Qt::blue));
}

TEST(EditorExport, TheFullSizePictureReducedToTheScreenIsTheScreensPicture) {
  ScreenCatalogue::registerAll();
  // A 2250 x 3000 photo: exported at 6 pixels per point, shown at 3.
  EditorHarness harness(Image(makeTestPhoto(2250, 3000), 1.0));
  PhotoFrameView *e = harness.editor;
  EffectsTool &effects = e->effects();
  openTool(e, Effects);
  panelsSettled(e);
  effects.selectEffect(2);
  click(effects.panel()->doneButton());
  // Done can leave the effect running. The history is checked only once isBusy clears, within
  // kPatienceMs.
  ASSERT_TRUE(processEventsUntil([&] { return !effects.isBusy(); }, kPatienceMs));
  ASSERT_EQ(e->document().Doneundoarray().size(), 2) << "the effect is committed";
  // The committed effect keeps the photo's full resolution.
  ASSERT_EQ(e->document().currentImg().sizePx(), QSize(2250, 3000));

  e->photoGestures().pan(QPointF(24, -18));
  e->photoGestures().pinch(1.15);
  e->photoGestures().rotate(0.12);
  FramesTool &frames = e->frames();
  // The strips fill asynchronously, and item 3 exists only after that.
  ASSERT_TRUE(stripFilled(frames.frameScrollView()));
  frames.framebuttonTapped(frames.frameScrollView()->item(3));
  frames.overlayOpacitySlider()->setValue(0.7);
  frames.opacitySlider(frames.overlayOpacitySlider());
  BackgroundTool &background = e->background();
  ASSERT_TRUE(stripFilled(background.bgScrollView()));
  background.bgButtonTapped(background.bgScrollView()->item(3));

  const QStringList art = e->stickers().parameters().sticker2DArray.value(0);
  const struct {
    QPointF center;
    qreal degrees, scale;
  } places[] = {{{90, 120}, 25, 1.3}, {{280, 380}, -40, 0.8}};
  for (const auto &place : places) {
    // &place - places is the loop index, 0 then 1, so the stickers take entries 1 and 2 of the
    // first art row. value() gives an empty name if the row is shorter.
    e->stickers().placeSticker(art.value(int(&place - places) + 1));
    StickerContainer *sticker = e->stickerRegistry().selectedStickerView();
    sticker->setCenter(place.center);
    sticker->setRotation(place.degrees);
    sticker->setScale(place.scale);
  }
  const QStringList words = {QStringLiteral("Summer\nby the sea"),
                             QStringLiteral("a longer line of words that wraps")};
  for (int i = 0; i < 2; ++i) {
    TextStickerView *label = e->text().createTextSticker(words[i]);
    TextStyle style = label->style();
    style.fill = QColor(250, 210, 40);
    style.strokeColor = Qt::black;
    style.strokeWidth = i == 0 ? -6 : 5;
    style.shadowOpacity = 0.7;
    style.shadowOffset = QPointF(4, 4);
    style.kerning = 2;
    label->setStyle(style);
    // Centred across the 375-point canvas, at heights 100 and 400 points.
    label->parentItem()->setPos(QPointF(187.5, 100 + 300 * i));
    label->parentItem()->setRotation(i == 0 ? -12 : 8);
  }
  // Clears the selection before both pictures are made.
  e->stickerRegistry().selectSticker(nullptr);

  const Image full = e->exportPicture();
  ASSERT_EQ(full.sizePx(), QSize(2250, 3000));
  const Image screen = e->flattenCanvas();
  ASSERT_EQ(screen.sizePx(), QSize(1125, 1500));
  // OpenCV's area reduction is the reference for "reduced to screen size".
  const QImage &fullPixels = full.qimage();
  // The Mat shares the QImage's bytes without copying. const_cast only satisfies the constructor,
  // since the data is only read, and bytesPerLine as the step skips any row padding.
  const cv::Mat fullMat(fullPixels.height(), fullPixels.width(), CV_8UC4,
                        const_cast<uchar *>(fullPixels.constBits()),
                        size_t(fullPixels.bytesPerLine()));
  cv::Mat reduced;
  // INTER_AREA averages each 2 x 2 block of the full picture into one screen pixel.
  cv::resize(fullMat, reduced, cv::Size(1125, 1500), 0, 0, cv::INTER_AREA);
  const QImage &screenPixels = screen.qimage();
  const cv::Mat screenMat(screenPixels.height(), screenPixels.width(), CV_8UC4,
                          const_cast<uchar *>(screenPixels.constBits()),
                          size_t(screenPixels.bytesPerLine()));
  // PSNR is 10·log10(255²/MSE), so 30 dB allows a mean squared error of about 65, roughly 8 levels
  // per channel on average.
  EXPECT_GE(cv::PSNR(reduced, screenMat), 30);

  // Share hands the full-size picture on and shows its size.
  click(e->shareButton());
  auto *share = dynamic_cast<ShareViewController *>(e->presentedViewController());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->finalImage.sizePx(), QSize(2250, 3000));
  EXPECT_EQ(share->sizeLabel->text(), QStringLiteral("2250 × 3000 pixels"));
}
