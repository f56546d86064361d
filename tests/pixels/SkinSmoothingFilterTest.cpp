#include "pixels/SkinSmoothingFilter.h"

#include <gtest/gtest.h>

using namespace parvello;

namespace {

// Grey 120 with a black right half and a slightly lighter speck at (10, 10).
QImage face() {
  QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(qRgb(120, 120, 120));
  for (int y = 0; y < 48; ++y)
    for (int x = 32; x < 64; ++x)
      image.setPixel(x, y, qRgb(0, 0, 0));
  image.setPixel(10, 10, qRgb(130, 130, 130));
  return image;
}

} // namespace

TEST(SkinSmoothingFilter, KeepsStrongEdgesAndSmoothsSmallDifferences) {
  SkinSmoothingFilter filter; // factor 8: neighbours 32 levels away are ignored
  const QImage out = filter.apply(Image(face())).qimage();
  ASSERT_EQ(out.size(), QSize(64, 48));
  EXPECT_EQ(out.pixel(31, 20), qRgb(120, 120, 120));
  EXPECT_EQ(out.pixel(32, 20), qRgb(0, 0, 0));
  EXPECT_EQ(out.pixel(0, 0), qRgb(120, 120, 120));
  const int speck = qRed(out.pixel(10, 10));
  EXPECT_GT(speck, 120);
  EXPECT_LT(speck, 126);
}

TEST(SkinSmoothingFilter, LowFactorBlursAcrossEdges) {
  SkinSmoothingFilter filter;
  filter.setDistanceNormalizationFactor(0.5f); // the camera's setting
  const QImage out = filter.apply(Image(face())).qimage();
  // Within reach of the 4-pixel-spaced taps the two sides mix.
  EXPECT_LT(qRed(out.pixel(30, 20)), 110);
  EXPECT_GT(qRed(out.pixel(33, 20)), 10);
  EXPECT_EQ(out.pixel(0, 0), qRgb(120, 120, 120)); // far from the edge: flat stays flat
}

TEST(SkinSmoothingFilter, KeepsAlphaOfTranslucentPictures) {
  QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
  image.fill(qPremultiply(qRgba(200, 100, 50, 128)));
  const QImage out = SkinSmoothingFilter().apply(Image(image, 3.0)).qimage();
  EXPECT_EQ(out.pixel(7, 7), image.pixel(7, 7));
  EXPECT_TRUE(SkinSmoothingFilter().apply(Image()).isNull());
}
