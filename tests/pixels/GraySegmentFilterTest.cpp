#include "pixels/GraySegmentFilter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace parvello;

TEST(GraySegmentFilter, MaskLevelsMixColourWithLuma) {
  const QImage photo = test::makeTestPhoto(60, 80);
  GraySegmentFilter filter;
  EXPECT_TRUE(filter.outputImage().isNull());
  filter.inputImage = Image(photo);
  EXPECT_TRUE(filter.outputImage().isNull());

  filter.maskImage = Image(test::filled(30, 40, qRgb(255, 255, 255)));
  EXPECT_EQ(filter.outputImage().qimage(), photo);

  filter.maskImage = Image(test::filled(30, 40, qRgb(0, 0, 0)));
  const QImage dropped = filter.outputImage().qimage();
  ASSERT_EQ(dropped.size(), photo.size());
  for (QPoint p : {QPoint(0, 0), QPoint(59, 79), QPoint(17, 33)})
    EXPECT_EQ(dropped.pixel(p), 0u);

  // Pure red at mask 0.5: (0.299 + 0.701 m, 0.299 (1 - m), 0.299 (1 - m)), opaque.
  filter.inputImage = Image(test::filled(8, 8, qRgb(255, 0, 0)));
  filter.maskImage = Image(test::filled(4, 4, qRgb(128, 128, 128)));
  const QRgb half = filter.outputImage().qimage().pixel(4, 4);
  const double m = 128 / 255.0;
  EXPECT_NEAR(qRed(half), (0.299 + 0.701 * m) * 255, 1);
  EXPECT_NEAR(qGreen(half), 0.299 * (1 - m) * 255, 1);
  EXPECT_NEAR(qBlue(half), 0.299 * (1 - m) * 255, 1);
  EXPECT_EQ(qAlpha(half), 255);
}

TEST(GraySegmentFilter, ShortMaskScalesToTheWidthFromTheBottom) {
  // A 50-wide mask over a 150 x 200 photo scales by 3 to 150 x 120 and sits
  // at the bottom; the 80 rows above it see no mask and drop out.
  GraySegmentFilter filter;
  filter.inputImage = Image(test::filled(150, 200, qRgb(10, 200, 30)));
  filter.maskImage = Image(test::filled(50, 40, qRgb(255, 255, 255)));
  const QImage out = filter.outputImage().qimage();
  ASSERT_EQ(out.size(), QSize(150, 200));
  EXPECT_EQ(out.pixel(75, 0), 0u);
  EXPECT_EQ(out.pixel(75, 78), 0u);
  EXPECT_EQ(out.pixel(75, 81), qRgb(10, 200, 30));
  EXPECT_EQ(out.pixel(0, 199), qRgb(10, 200, 30));
  EXPECT_EQ(out.pixel(149, 100), qRgb(10, 200, 30));
}

TEST(GraySegmentFilter, EveryPixelFollowsTheMixInDoubles) {
  // A mask of the photo's size samples one mask pixel per photo pixel; rows
  // wide enough for every vector length, with an odd tail.
  const QImage photo = test::makeTestPhoto(67, 9);
  QImage mask(photo.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      const int level = (x * 37 + y * 101) % 256;
      mask.setPixel(x, y, qRgb(level, level, level));
    }
  GraySegmentFilter filter;
  filter.inputImage = Image(photo);
  filter.maskImage = Image(mask);
  const QImage out = filter.outputImage().qimage();
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) {
      const QRgb p = photo.pixel(x, y), got = out.pixel(x, y);
      const double m = qRed(mask.pixel(x, y)) / 255.0;
      if (m == 0) {
        EXPECT_EQ(got, 0u) << x << "," << y;
        continue;
      }
      const double luma = 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
      auto mix = [&](int c) { return luma + (c - luma) * m; };
      EXPECT_NEAR(qRed(got), mix(qRed(p)), 1) << x << "," << y;
      EXPECT_NEAR(qGreen(got), mix(qGreen(p)), 1) << x << "," << y;
      EXPECT_NEAR(qBlue(got), mix(qBlue(p)), 1) << x << "," << y;
      EXPECT_EQ(qAlpha(got), 255) << x << "," << y;
    }
}

TEST(GraySegmentFilter, ScaledMaskIsSampledBilinearly) {
  // A 9 x 250 mask over a 40 x 1300 photo: scaled by 40 / 9, its top edge
  // falls inside the photo; red photo pixels show the mask's level. Tall
  // enough for several bands of scaled mask rows per thread.
  const int w = 40, h = 1300;
  QImage mask(9, 250, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      const int level = (x * 53 + y * 97) % 256;
      mask.setPixel(x, y, qRgb(level, level, level));
    }
  GraySegmentFilter filter;
  filter.inputImage = Image(test::filled(w, h, qRgb(255, 0, 0)));
  filter.maskImage = Image(mask);
  const QImage out = filter.outputImage().qimage();
  const double f = double(w) / mask.width(), top = h - f * mask.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb got = out.pixel(x, y);
      if (y + 0.5 < top) {
        EXPECT_EQ(got, 0u) << x << "," << y;
        continue;
      }
      const double mx = (x + 0.5) / f - 0.5, my = (y + 0.5 - top) / f - 0.5;
      const int x0 = int(std::floor(mx)), y0 = int(std::floor(my));
      auto at = [&](int sx, int sy) {
        return double(qRed(
            mask.pixel(std::clamp(sx, 0, mask.width() - 1), std::clamp(sy, 0, mask.height() - 1))));
      };
      const double fx = mx - x0, fy = my - y0;
      const double m = ((1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
                        fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1))) /
                       255;
      if (m < 0.5 / 255)
        continue; // dropped or nearly so
      // Red 255 mixed with its luma 0.299 * 255.
      EXPECT_NEAR(qRed(got), 0.299 * 255 + 0.701 * 255 * m, 1.5) << x << "," << y;
    }
}
