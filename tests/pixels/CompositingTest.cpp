/*
 * Check pixel compositing: the screen blend of effect art over a photo, drawing into a
 * BitmapContext sized in points at a scale with blend modes, alpha and mask clips, and the
 * CoverFit geometry that scales an image to cover a target. The tests build small images from
 * solid fills or generated photos, compose them and compare pixels with values worked out by hand
 * or by a formula, allowing 1 unit where rounding can differ. The clip test runs once for each
 * target that forEachVectorTarget names, for both a whole-bitmap mask and an offset one.
 */
#include "pixels/BitmapContext.h"
#include "pixels/CoverFit.h"
#include "pixels/EffectBlend.h"

#include "TestSupport.h"
#include "VectorTargets.h"

#include <gtest/gtest.h>

using namespace parvello;

namespace {

// Allows 1 unit per channel, alpha included, for rounding in premultiplied arithmetic.
void expectPixel(QRgb actual, double r, double g, double b, double a, const char *what) {
  EXPECT_NEAR(qRed(actual), r, 1) << what;
  EXPECT_NEAR(qGreen(actual), g, 1) << what;
  EXPECT_NEAR(qBlue(actual), b, 1) << what;
  EXPECT_NEAR(qAlpha(actual), a, 1) << what;
}

} // namespace

TEST(EffectBlend, ScreenKeepsPhotoUnderBlackAndWhitensUnderWhite) {
  const QImage photo = test::makeTestPhoto(60, 80);
  const Image black(test::filled(30, 40, qRgb(0, 0, 0)));
  const Image white(test::filled(120, 90, qRgb(255, 255, 255)));
  // Screen with black leaves every channel as it was, so the result equals the photo exactly even
  // though the art is a different size.
  EXPECT_EQ(EffectBlend::apply(Image(photo), black, 1.0).qimage(), photo);
  const QImage whitened = EffectBlend::apply(Image(photo), white, 1.0).qimage();
  ASSERT_EQ(whitened.size(), photo.size());
  for (QPoint p : {QPoint(0, 0), QPoint(59, 79), QPoint(30, 40)})
    EXPECT_EQ(whitened.pixel(p), qRgb(255, 255, 255));
  // At scale 2 the composite has twice the pixels.
  EXPECT_EQ(EffectBlend::apply(Image(photo), black, 2.0).sizePx(), QSize(120, 160));
  // Without art there is nothing to blend, and the result is null.
  EXPECT_TRUE(EffectBlend::apply(Image(photo), Image(), 1.0).isNull());
}

TEST(BitmapContext, BlendsPremultipliedPixels) {
  struct Case {
    const char *what;
    QRgb below, above;
    BitmapContext::BlendMode mode;
    double alpha;
    double r, g, b, a;
  };
  using Mode = BitmapContext::BlendMode;
  // Screen is 1 − (1 − a)(1 − b): two halves give 1 − 0.498² ≈ 0.752, or 191.75; 0.2 with 0.6
  // gives 1 − 0.8 × 0.4 = 0.68, or 173.4. Normal red at half alpha over blue keeps 255 × (1 −
  // 128/255) = 127 of the blue.
  const Case cases[] = {
      {"screen halves", qRgb(128, 128, 128), qRgb(128, 128, 128), Mode::Screen, 1, 191.75, 191.75,
       191.75, 255},
      {"screen 0.2 with 0.6", qRgb(51, 51, 51), qRgb(153, 153, 153), Mode::Screen, 1, 173.4, 173.4,
       173.4, 255},
      {"screen translucent", qRgb(77, 77, 77), qRgba(102, 51, 0, 128), Mode::Screen, 1, 0.58 * 255,
       0.44 * 255, 0.30 * 255, 255},
      {"half red over blue", qRgb(0, 0, 255), qRgba(128, 0, 0, 128), Mode::Normal, 1, 128, 0, 127,
       255},
      {"red at alpha 0.6 over blue", qRgb(0, 0, 255), qRgb(255, 0, 0), Mode::Normal, 0.6, 153, 0,
       102, 255},
      {"over transparent", qRgba(0, 0, 0, 0), qRgba(0, 64, 0, 64), Mode::Normal, 1, 0, 64, 0, 64},
  };
  for (const Case &c : cases) {
    // A fresh 4 × 3 bitmap for each case; pixel (2, 1) lies inside, away from any edge.
    BitmapContext bitmap(QSizeF(4, 3), 1.0);
    bitmap.drawImage(Image(test::filled(4, 3, c.below)), QRectF(0, 0, 4, 3));
    bitmap.drawImage(Image(test::filled(4, 3, c.above)), QRectF(0, 0, 4, 3), c.mode, c.alpha);
    expectPixel(bitmap.image().qimage().pixel(2, 1), c.r, c.g, c.b, c.a, c.what);
  }
}

TEST(BitmapContext, DrawsInPointsAtItsScale) {
  // 37.5 x 20.25 points at scale 2 rounds up to 75 x 41 pixels.
  BitmapContext bitmap(QSizeF(37.5, 20.25), 2.0);
  EXPECT_EQ(bitmap.sizePx(), QSize(75, 41));
  // A 10 x 10 point square at (5, 5) covers pixels 10..29.
  bitmap.drawImage(Image(test::filled(3, 3, qRgb(255, 0, 0))), QRectF(5, 5, 10, 10));
  const Image out = bitmap.image();
  EXPECT_EQ(out.scale(), 2.0);
  EXPECT_EQ(out.qimage().pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(out.qimage().pixel(29, 29), qRgb(255, 0, 0));
  EXPECT_EQ(out.qimage().pixel(9, 20), 0u);
  EXPECT_EQ(out.qimage().pixel(30, 20), 0u);
  // Half a pixel covered: half coverage.
  BitmapContext half(QSize(4, 1));
  // Pixel 1 spans 1 to 2 and the drawing ends at 1.5, so half of it is covered: 127.5, rounded to
  // 128.
  half.drawImage(Image(test::filled(1, 1, qRgb(255, 255, 255))), QRectF(0, 0, 1.5, 1));
  EXPECT_EQ(qAlpha(half.image().qimage().pixel(1, 0)), 128);
  // A zero-width size makes the bitmap invalid, and its image is null.
  EXPECT_FALSE(BitmapContext(QSizeF(0, 10), 2.0).isValid());
  EXPECT_TRUE(BitmapContext(QSizeF(0, 10), 2.0).image().isNull());
}

TEST(CoverFit, CoversTheTargetCentred) {
  struct Case {
    const char *what;
    QSizeF image, target;
    QRectF expected;
  };
  // The scale is the larger of the two ratios: 2000 × 1000 into 750 × 1000 keeps scale 1 and is
  // centred at (750 − 2000) / 2 = −625; 500 × 2000 takes 1.5, giving 750 × 3000 at y = −1000; 40 ×
  // 10 into 20 × 20 takes 2, giving 80 × 20 at x = −30.
  const Case cases[] = {
      {"equal", {750, 1000}, {750, 1000}, {0, 0, 750, 1000}},
      {"same aspect", {375, 500}, {750, 1000}, {0, 0, 750, 1000}},
      {"wider", {2000, 1000}, {750, 1000}, {-625, 0, 2000, 1000}},
      {"taller", {500, 2000}, {750, 1000}, {0, -1000, 750, 3000}},
      {"smaller and wider", {40, 10}, {20, 20}, {-30, 0, 80, 20}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CoverFit::rect(c.image, c.target), c.expected) << c.what;
}

TEST(CoverFit, FitsArtworkAndCutsTheOverhang) {
  // Art 4:1 with a red left quarter, green middle, blue right quarter.
  QImage art(400, 100, QImage::Format_ARGB32_Premultiplied);
  for (int x = 0; x < 400; ++x)
    for (int y = 0; y < 100; ++y)
      art.setPixel(x, y, x < 100 ? qRgb(255, 0, 0) : x < 300 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
  // Into a square: scaled to 200 points high, only the green middle shows.
  const Image fitted = CoverFit::fit(Image(art), QSizeF(100, 100), 2.0);
  ASSERT_EQ(fitted.sizePx(), QSize(200, 200));
  EXPECT_EQ(fitted.scale(), 2.0);
  for (QPoint p : {QPoint(0, 0), QPoint(199, 199), QPoint(100, 100)})
    EXPECT_EQ(fitted.qimage().pixel(p), qRgb(0, 255, 0));
  // Null art gives a null result.
  EXPECT_TRUE(CoverFit::fit(Image(), QSizeF(10, 10), 1).isNull());
}

TEST(EffectBlend, ScreensEveryPixelWithExactRoundingAndLeavesItsInputs) {
  // Wide enough for every vector length, with an odd tail.
  const QImage photo = test::makeTestPhoto(67, 23);
  QImage art(67, 23, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x)
      art.setPixel(x, y, qRgb((x * 37) % 256, (y * 11 + x) % 256, (x * y) % 256));
  const QImage photoBefore = photo.copy(), artBefore = art.copy();
  const QImage out = EffectBlend::apply(Image(photo), Image(art), 1.0).qimage();
  ASSERT_EQ(out.size(), photo.size());
  // s + b − s·b/255 with the product rounded to nearest: (2sb + 255) / 510 is floor(sb/255 + 0.5).
  // For 128 and 128: 256 − 64 = 192.
  auto screen = [](int s, int b) { return s + b - (2 * s * b + 255) / 510; };
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = photo.pixel(x, y), a = art.pixel(x, y);
      ASSERT_EQ(out.pixel(x, y), qRgba(screen(qRed(a), qRed(p)), screen(qGreen(a), qGreen(p)),
                                       screen(qBlue(a), qBlue(p)), 255))
          << x << "," << y;
    }
  // Both inputs are compared with copies taken beforehand, so any write through shared pixel data
  // shows up here.
  EXPECT_EQ(photo, photoBefore);
  EXPECT_EQ(art, artBefore);
}

TEST(BitmapContext, DrawingOverASharedPictureLeavesThePictureAlone) {
  // The first drawing covers the bitmap exactly, so the bitmap may take the
  // picture's pixels; drawing over them must not reach the picture.
  const QImage photo = test::makeTestPhoto(40, 30);
  const QImage before = photo.copy();
  BitmapContext bitmap(QSize(40, 30));
  // The drawing covers all 40 × 30 pixels exactly.
  bitmap.drawImage(Image(photo), QRectF(0, 0, 40, 30));
  EXPECT_EQ(bitmap.image().qimage(), photo);
  // Half-transparent blue over pixels 5 to 15, which includes (7, 7) but not (0, 0).
  bitmap.drawImage(Image(test::filled(10, 10, qRgba(0, 0, 128, 128))), QRectF(5, 5, 10, 10));
  EXPECT_EQ(photo, before);
  const QImage out = bitmap.image().qimage();
  EXPECT_EQ(out.pixel(0, 0), photo.pixel(0, 0));
  // The drawing reached the bitmap while the photo compared above stayed unchanged.
  EXPECT_NE(out.pixel(7, 7), photo.pixel(7, 7));
  // A bitmap nothing was drawn on is transparent.
  EXPECT_EQ(BitmapContext(QSize(3, 2)).image().qimage().pixel(2, 1), 0u);
}

TEST(BitmapContext, AClipCoversByTheMasksGreyLevel) {
  // Mixed colours: the grey level is their luma.
  const QImage mask = test::makeTestPhoto(37, 5);
  // The weights 77, 150 and 29 add up to 256, and the +128 rounds before the shift; white gives
  // (255 × 256 + 128) >> 8 = 255.
  auto grey = [](QRgb c) { return (77 * qRed(c) + 150 * qGreen(c) + 29 * qBlue(c) + 128) >> 8; };
  // Over the whole bitmap, and over a part of a larger one.
  test::forEachVectorTarget([&](const char *target) {
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 2)}) {
      // The bitmap is larger than the mask by `at` on every side, so at (1, 2) the mask sits
      // inside a border of uncovered pixels.
      const QSize size = mask.size() + QSize(2 * at.x(), 2 * at.y());
      BitmapContext bitmap(QSizeF(size), 1.0);
      bitmap.clipToMask(Image(mask), QRectF(at, mask.size()));
      bitmap.drawImage(Image(test::filled(size.width(), size.height(), qRgb(255, 255, 255))),
                       QRectF(QPointF(0, 0), QSizeF(size)));
      const QImage out = bitmap.image().qimage();
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
          const QPoint p = QPoint(x, y) - at;
          // Pixels outside the mask must stay fully transparent; inside, the white fill's alpha
          // equals the mask's grey level.
          const int expected = mask.rect().contains(p) ? grey(mask.pixel(p)) : 0;
          ASSERT_EQ(qAlpha(out.pixel(x, y)), expected)
              << target << " " << at.x() << ": " << x << ", " << y;
        }
    }
  });
}
