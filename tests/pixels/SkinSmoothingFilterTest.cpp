#include "pixels/SkinSmoothingFilter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

namespace {

// The filter written out plainly in doubles: nine taps `step` apart, each
// weighted by its base weight times 1 - min(factor * colour distance, 1),
// vertically then horizontally, edges repeated.
QImage referenceSmoothing(const QImage &in, double factor, int step) {
  const int w = in.width(), h = in.height();
  const double base[5] = {0.18, 0.15, 0.12, 0.09, 0.05};
  using Plane = std::vector<std::array<double, 3>>;
  Plane src(size_t(w * h)), mid(src.size()), out(src.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = in.pixel(x, y);
      src[size_t(y * w + x)] = {qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0};
    }
  auto pass = [&](const Plane &from, Plane &to, bool vertical) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto &c = from[size_t(y * w + x)];
        std::array<double, 3> sum{};
        double total = 0;
        for (int k = -4; k <= 4; ++k) {
          const int sx = vertical ? x : std::clamp(x + k * step, 0, w - 1);
          const int sy = vertical ? std::clamp(y + k * step, 0, h - 1) : y;
          const auto &s = from[size_t(sy * w + sx)];
          const double dist =
              std::sqrt((s[0] - c[0]) * (s[0] - c[0]) + (s[1] - c[1]) * (s[1] - c[1]) +
                        (s[2] - c[2]) * (s[2] - c[2]));
          const double wgt =
              k == 0 ? base[0] : base[std::abs(k)] * (1 - std::min(dist * factor, 1.0));
          total += wgt;
          for (int i = 0; i < 3; ++i)
            sum[size_t(i)] += s[size_t(i)] * wgt;
        }
        for (int i = 0; i < 3; ++i)
          to[size_t(y * w + x)][size_t(i)] = sum[size_t(i)] / total;
      }
  };
  pass(src, mid, true);
  pass(mid, out, false);
  QImage result(in.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto &c = out[size_t(y * w + x)];
      result.setPixel(x, y,
                      qRgb(int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)),
                           int(std::lround(c[2] * 255))));
    }
  return result;
}

} // namespace

TEST(SkinSmoothingFilter, MatchesThePlainFilterOnAPhoto) {
  // Wide enough for every vector length, with an odd tail.
  const QImage photo = test::makeTestPhoto(71, 29);
  for (const float factor : {0.5f, 8.f}) {
    SkinSmoothingFilter filter;
    filter.setDistanceNormalizationFactor(factor);
    filter.setTexelSpacingMultiplier(2.f);
    const QImage out = filter.apply(Image(photo)).qimage();
    const QImage expected = referenceSmoothing(photo, factor, 2);
    int worst = 0;
    for (int y = 0; y < photo.height(); ++y)
      for (int x = 0; x < photo.width(); ++x) {
        const QRgb p = out.pixel(x, y), q = expected.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
      }
    EXPECT_LE(worst, 1) << factor;
  }
}
