/*
 * Checks three things: the pixel size of a segmentation mask derived from a photo's point size and
 * screen scale, the masks the segmentation model produces for flat and real photos, and the smooth
 * threshold filter that softens them. Every mask must be opaque grey. The mask's red channel is
 * read as its level: 255 marks the person and 0 the background. The SmoothFilter tests build flat
 * grey inputs whose centre, far from any edge, isolates the threshold curve from the blur.
 */
#include "pixels/ColorSpace.h"
#include "pixels/Segmentation.h"
#include "pixels/SmoothFilter.h"
#include "services/Assets.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace parvello;

namespace {

// An opaque picture of a single grey level.
Image flatGrey(QSize size, int level) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(qRgb(level, level, level));
  return Image(image);
}

// True only if every pixel has alpha 255 and equal red, green and blue.
bool everyPixelOpaqueGrey(const QImage &image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) != 255 || qRed(row[x]) != qGreen(row[x]) || qRed(row[x]) != qBlue(row[x]))
        return false;
  }
  return true;
}

int maxRed(const QImage &image) {
  int most = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      most = std::max(most, qRed(image.pixel(x, y)));
  return most;
}

} // namespace

TEST(SegmentationMask, SizeFollowsThePhotoAndTheScreenScale) {
  struct Case {
    QSizeF photoPt;
    int scale;
    QSize expected;
  };
  const Case cases[] = {
      {{3000, 4000}, 3, {1500, 2000}}, {{3000, 4000}, 2, {1000, 1333}},
      {{4000, 3000}, 3, {1500, 1125}}, {{4000, 3000}, 1, {500, 375}},
      {{750, 1000}, 2, {1000, 1333}},  {{1000, 1}, 3, {1500, 2}},
  };
  // The width is 500 points times the scale and the height follows the aspect ratio, rounded; for
  // example, 3000 × 4000 at scale 2 gives 1000 × 1333.33, hence 1333, and 1000 × 1 at scale 3
  // gives 1.5, hence 2.
  for (const Case &c : cases)
    EXPECT_EQ(Segmentation::maskSizePx(c.photoPt, c.scale), c.expected)
        << c.photoPt.width() << "x" << c.photoPt.height() << "@" << c.scale;

  // No width, or a strip so tall its mask would be gigantic: no mask.
  EXPECT_TRUE(Segmentation::maskSizePx({0, 100}, 3).isEmpty());
  EXPECT_TRUE(Segmentation::maskSizePx({100, 0}, 3).isEmpty());
  // At scale 3 this would need 1500 × 15,000,000 pixels, so the size is empty.
  EXPECT_TRUE(Segmentation::maskSizePx({10, 100000}, 3).isEmpty());
}

TEST(SegmentationMask, PhotoWithoutPersonGivesAnAllBlackMaskOfTheRightSize) {
  struct Case {
    QSize photoPx;
    int scale;
    QSize maskPx;
  };
  for (const Case &c : {Case{{3000, 4000}, 3, {1500, 2000}}, Case{{4000, 3000}, 2, {1000, 750}}}) {
    const Image mask = Segmentation::segmentationMask(flatGrey(c.photoPx, 128), c.scale,
                                                      Assets::segmentationModelPath());
    ASSERT_FALSE(mask.isNull());
    EXPECT_EQ(mask.sizePx(), c.maskPx);
    EXPECT_EQ(mask.scale(), c.scale);
    EXPECT_TRUE(everyPixelOpaqueGrey(mask.qimage()));
    // A maximum red of 0 means all black: no person found in flat grey.
    EXPECT_EQ(maxRed(mask.qimage()), 0);
  }
  // 500 points wide, with the photo's aspect ratio.
  const Image landscape = Segmentation::segmentationMask(flatGrey({4000, 3000}, 90), 3,
                                                         Assets::segmentationModelPath());
  // 1500 × 1125 pixels at scale 3.
  EXPECT_EQ(landscape.sizePt(), QSizeF(500, 375));
}

TEST(SegmentationMask, AstronautHasASoftOutline) {
  const Image photo = Image::fromFile(test::fixturePath("astronaut.jpg"));
  const Image mask = Segmentation::segmentationMask(photo, 2, Assets::segmentationModelPath());
  ASSERT_FALSE(mask.isNull());
  // Scale 2 gives 1000 pixels across; the square size implies a square photo.
  ASSERT_EQ(mask.sizePx(), QSize(1000, 1000));
  const QImage &m = mask.qimage();
  EXPECT_TRUE(everyPixelOpaqueGrey(m));
  // Photo coordinates × 1000 / 256.
  EXPECT_EQ(qRed(m.pixel(437, 234)), 255) << "face";
  EXPECT_EQ(qRed(m.pixel(430, 586)), 255) << "chest";
  EXPECT_EQ(qRed(m.pixel(10, 10)), 0) << "top-left";
  EXPECT_EQ(qRed(m.pixel(985, 10)), 0) << "top-right";

  // Across the right edge of the head, the mask falls from white to black
  // through a band of greys a few pixels wide (a tenth of the blur's reach).
  int greys = 0, last = 255;
  for (int x = 437; x < 700; ++x) {
    const int red = qRed(m.pixel(x, 234));
    // The level must never rise while moving right, away from the face.
    EXPECT_LE(red, last) << x;
    last = red;
    // Counts only strict greys, neither 0 nor 255.
    greys += red > 0 && red < 255;
  }
  EXPECT_EQ(last, 0);
  EXPECT_GE(greys, 2);
  EXPECT_LE(greys, 30);
}

TEST(SmoothFilter, ThresholdsTheBlurredLevelSmoothly) {
  // Flat levels stay flat under the blur away from the border, so the centre
  // shows the threshold alone: smoothstep from 0.3 to 0.5 in linear light.
  struct Case {
    float linear, expected;
  };
  // Smoothstep with t = (l - 0.3) / 0.2 gives 3t² - 2t³; at 0.35, t = 0.25 and the result is
  // 0.1875 - 0.03125 = 5/32.
  const Case cases[] = {{0.2f, 0.f},          {0.3f, 0.f}, {0.35f, 5.f / 32.f}, {0.4f, 0.5f},
                        {0.45f, 27.f / 32.f}, {0.5f, 1.f}, {0.7f, 1.f}};
  for (const Case &c : cases) {
    // The linear target is encoded to the nearest 8-bit level.
    const int level = int(ColorSpace::encode(c.linear) * 255.f + 0.5f);
    SmoothFilter filter;
    filter.inputImage = FilterImage(flatGrey({180, 180}, level));
    const FilterImage out = filter.outputImage();
    ASSERT_FALSE(out.isNull());
    const QImage &pixels = out.image().qimage();
    const QRgb centre = pixels.pixel(pixels.width() / 2, pixels.height() / 2);
    // The output is decoded back to linear light; 0.02 absorbs 8-bit quantisation.
    EXPECT_NEAR(ColorSpace::decode(qRed(centre) / 255.f), c.expected, 0.02) << c.linear;
    EXPECT_TRUE(everyPixelOpaqueGrey(pixels));
  }
}

TEST(SmoothFilter, BlurReachesBeyondTheInputAndNeedsAnInput) {
  // With no input, the output is null.
  EXPECT_TRUE(SmoothFilter().outputImage().isNull());

  // A 900-wide input blurs with a radius of 10 pixels; the result grows by
  // the kernel's reach on every side.
  QImage square(900, 300, QImage::Format_ARGB32_Premultiplied);
  square.fill(Qt::black);
  for (int y = 100; y < 200; ++y)
    for (int x = 400; x < 500; ++x)
      square.setPixel(x, y, qRgb(255, 255, 255));
  SmoothFilter filter;
  filter.inputImage = FilterImage(Image(square));
  const FilterImage out = filter.outputImage();
  // The extent grows by 30 pixels on each side, three times the stated radius: 900 + 60 by 300 +
  // 60.
  EXPECT_EQ(out.extent(), QRect(-30, -30, 960, 360));
  const Image cropped = out.render(QRect(0, 0, 900, 300));
  EXPECT_EQ(qRed(cropped.qimage().pixel(450, 150)), 255);
  // x = 300 lies 100 pixels from the square, beyond the 30-pixel reach, so it stays black.
  EXPECT_EQ(qRed(cropped.qimage().pixel(300, 150)), 0);
}
