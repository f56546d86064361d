#include "pixels/HelperMethods.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace parvello;

namespace {

// A picture whose every pixel tells where it came from.
QImage coordinates(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
  return image;
}

} // namespace

TEST(HelperMethods, WideImageLosesEqualStripsLeftAndRight) {
  // 1000 x 500 through 500 x 500: s = 1, drawn at x = -250.
  const QImage photo = coordinates(1000, 500);
  const Image out = HelperMethods().maskImageWithMaskImage(
      Image(photo), Image(test::filled(500, 500, qRgb(255, 255, 255))));
  ASSERT_EQ(out.sizePx(), QSize(500, 500));
  EXPECT_EQ(out.scale(), 1.0);
  for (QPoint p : {QPoint(0, 0), QPoint(499, 499), QPoint(123, 321)})
    EXPECT_EQ(out.qimage().pixel(p), photo.pixel(p + QPoint(250, 0))) << p.x() << "," << p.y();
}

TEST(HelperMethods, ScalesToCoverAndCentres) {
  struct Case {
    const char *name;
    QSize image, mask;
    QPoint maskPixel, imagePixel; // where a mask pixel reads the image
  };
  // Same aspect: 400 x 200 halves into 200 x 100. Taller: 100 x 300 through
  // 100 x 100 keeps its middle third.
  for (const Case &c : {Case{"same aspect", {400, 200}, {200, 100}, {50, 40}, {101, 81}},
                        Case{"taller", {100, 300}, {100, 100}, {10, 0}, {10, 100}},
                        Case{"taller end", {100, 300}, {100, 100}, {99, 99}, {99, 199}}}) {
    QImage photo = test::filled(c.image.width(), c.image.height(), qRgb(0, 0, 255));
    // A 2 x 2 block around the probe survives halving as one pixel.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (photo.rect().contains(c.imagePixel + QPoint(dx, dy)))
          photo.setPixel(c.imagePixel + QPoint(dx, dy), qRgb(255, 0, 0));
    const Image out = HelperMethods().doImageMask(
        Image(photo), Image(test::filled(c.mask.width(), c.mask.height(), qRgb(255, 255, 255))));
    ASSERT_EQ(out.sizePx(), c.mask) << c.name;
    EXPECT_EQ(out.qimage().pixel(c.maskPixel), qRgb(255, 0, 0)) << c.name;
    // Full coverage everywhere, edges included.
    EXPECT_EQ(qAlpha(out.qimage().pixel(0, 0)), 255) << c.name;
    EXPECT_EQ(qAlpha(out.qimage().pixel(c.mask.width() - 1, c.mask.height() - 1)), 255) << c.name;
  }
}

TEST(HelperMethods, MaskGreyIsCoverage) {
  const Image photo(test::filled(80, 60, qRgb(200, 100, 50)));
  const HelperMethods helper;
  const QImage black =
      helper.maskImageWithMaskImage(photo, Image(test::filled(40, 30, qRgb(0, 0, 0)))).qimage();
  ASSERT_EQ(black.size(), QSize(40, 30));
  for (int y = 0; y < black.height(); ++y)
    for (int x = 0; x < black.width(); ++x)
      ASSERT_EQ(black.pixel(x, y), 0u);
  const QImage half =
      helper.maskImageWithMaskImage(photo, Image(test::filled(40, 30, qRgb(128, 128, 128))))
          .qimage();
  EXPECT_EQ(qAlpha(half.pixel(20, 15)), 128);
  EXPECT_EQ(half.pixel(20, 15), qRgba(100, 50, 25, 128));
}

TEST(HelperMethods, ResultHasTheMaskSizeInWholePoints) {
  const Image photo(test::makeTestPhoto(300, 200));
  // 101 x 51 pixels at scale 2 are 50.5 x 25.5 points.
  const Image out = HelperMethods().maskImageWithMaskImage(
      photo, Image(test::filled(101, 51, qRgb(255, 255, 255)), 2.0));
  EXPECT_EQ(out.sizePx(), QSize(50, 25));
  EXPECT_EQ(out.scale(), 1.0);
  // Less than a point wide: nothing.
  EXPECT_TRUE(
      HelperMethods()
          .maskImageWithMaskImage(photo, Image(test::filled(9, 10, qRgb(255, 255, 255)), 10.0))
          .isNull());
  EXPECT_TRUE(
      HelperMethods().maskImageWithMaskImage(Image(), Image(test::filled(9, 9, 0))).isNull());
}

TEST(HelperMethods, ImageCutThroughItself) {
  QImage ramp(256, 4, QImage::Format_ARGB32_Premultiplied);
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 4; ++y)
      ramp.setPixel(x, y, qRgb(x, x, x));
  const QImage out = HelperMethods().maskImageWithMask(Image(ramp)).qimage();
  ASSERT_EQ(out.size(), ramp.size());
  for (int x : {0, 1, 64, 128, 200, 255}) {
    EXPECT_EQ(qAlpha(out.pixel(x, 2)), x);
    // Grey x at coverage x: premultiplied x * x / 255.
    EXPECT_NEAR(qRed(out.pixel(x, 2)), x * x / 255.0, 1);
  }
}
