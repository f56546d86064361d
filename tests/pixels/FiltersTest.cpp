/*
 * Tests the colour and sharpening operations, mostly looked up by name in OperationRegistry,
 * against values worked out by hand. Colour controls, vignette and unsharp mask are checked in
 * linear light, with encode turning expected linear values into 8-bit sRGB levels. Temperature and
 * tint are checked through their white points and the shift of a grey pixel. Hue and vibrance
 * filters are built directly and checked on flat patches. Several tests require default or zero
 * settings to return the input bit for bit.
 */
#include "pixels/ColorControlsFilter.h"
#include "pixels/HueFilter.h"
#include "pixels/OperationRegistry.h"
#include "pixels/TemperatureAndTintFilter.h"
#include "pixels/VibranceFilter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace parvello;

namespace {

// Linear light to an unrounded 8-bit sRGB level on the standard sRGB curve; values are clamped to
// 0..1 first, so overshoot encodes as 255 and undershoot as 0.
double encode(double l) {
  l = std::clamp(l, 0.0, 1.0);
  return 255 * (l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055);
}

// A picture through a registered operation.
Image through(const char *name, const Image &in, const Parameters &values) {
  // A misspelt name gives a null operation; the EXPECT reports it, and the null Image then fails
  // the next checks instead of crashing.
  const Operation *op = OperationRegistry::find(name);
  EXPECT_TRUE(op) << name;
  QString error;
  // error is filled by apply and printed only when the result is null.
  const Image out = op ? op->apply(in, values, &error) : Image();
  EXPECT_FALSE(out.isNull()) << error.toStdString();
  EXPECT_EQ(out.sizePx(), in.sizePx());
  return out;
}

// One pixel through a registered operation.
QRgb through(const char *name, QRgb pixel, const Parameters &values) {
  // A 3 × 3 flat patch read at its centre, so every neighbour of the checked pixel has the same
  // colour.
  return through(name, Image(test::filled(3, 3, pixel)), values).qimage().pixel(1, 1);
}

void expectRgb(QRgb actual, double r, double g, double b, double tolerance, const char *what) {
  EXPECT_NEAR(qRed(actual), r, tolerance) << what;
  EXPECT_NEAR(qGreen(actual), g, tolerance) << what;
  EXPECT_NEAR(qBlue(actual), b, tolerance) << what;
}

} // namespace

TEST(ColorControls, WorksInLinearLight) {
  struct Case {
    const char *what;
    QRgb in;
    Parameters values;
    double r, g, b;
  };
  // Worked example: grey 128 is linear 0.216, and contrast 1.5 about 0.5 gives 0.074, which
  // encodes to 76.8. Grey 64 (linear 0.051) falls below 0 and clamps to black. Brightness adds in
  // linear light: 0.051 + 0.1 = 0.151 encodes to 108.4. Saturation 0 turns red into its Rec. 709
  // luma, 0.2126 linear, level 127.
  const Case cases[] = {
      {"contrast 1.5, grey 64", qRgb(64, 64, 64), {{"contrast", 1.5}}, 0, 0, 0},
      {"contrast 1.5, grey 128", qRgb(128, 128, 128), {{"contrast", 1.5}}, 76.8, 76.8, 76.8},
      {"contrast 1.5, grey 200", qRgb(200, 200, 200), {{"contrast", 1.5}}, 205.9, 205.9, 205.9},
      {"brightness 0.1, grey 64", qRgb(64, 64, 64), {{"brightness", 0.1}}, 108.4, 108.4, 108.4},
      {"brightness 0.1, grey 128", qRgb(128, 128, 128), {{"brightness", 0.1}}, 152.4, 152.4, 152.4},
      {"brightness 0.1, grey 200", qRgb(200, 200, 200), {{"brightness", 0.1}}, 214.7, 214.7, 214.7},
      {"saturation 0, red", qRgb(255, 0, 0), {{"saturation", 0.0}}, 127, 127, 127},
  };
  for (const Case &c : cases)
    expectRgb(through("color-controls", c.in, c.values), c.r, c.g, c.b, 1.0, c.what);
}

TEST(ColorControls, MatrixMatchesWorkedExamples) {
  const std::array<float, 3> c = {0.2f, 0.5f, 0.8f};
  struct Case {
    double b, k, s;
    std::array<float, 3> expected;
  };
  // The expected vectors follow brightness first, then contrast about 0.5, then saturation as a
  // blend with Rec. 709 luma. For the last case, (0.3, 0.6, 0.9) becomes (0.26, 0.62, 0.98) with
  // luma 0.5695, and 1.5 × 0.26 − 0.5 × 0.5695 = 0.1053. Nothing is clamped, so saturation 2 gives
  // −0.0579 and 1.1421.
  for (const Case &t :
       {Case{0.1, 1, 1, {0.3f, 0.6f, 0.9f}}, Case{0, 1.5, 1, {0.05f, 0.5f, 0.95f}},
        Case{0, 1, 0, {0.45788f, 0.45788f, 0.45788f}}, Case{0, 1, 0.5, {0.3289f, 0.4789f, 0.6289f}},
        Case{0, 1, 2, {-0.0579f, 0.5421f, 1.1421f}},
        Case{0.1, 1.2, 1.5, {0.1053f, 0.6453f, 1.1853f}}}) {
    const auto out = ColorControlsFilter::matrix(t.b, t.k, t.s).map(c);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(out[size_t(i)], t.expected[size_t(i)], 2e-4) << t.b << " " << t.k << " " << t.s;
  }
}

TEST(ColorControls, DefaultsAreBitExactIdentity) {
  QImage photo = test::makeTestPhoto(97, 61);
  // A half-transparent premultiplied pixel makes the identity check cover translucent pixels as
  // well as opaque ones.
  photo.setPixel(3, 3, qPremultiply(qRgba(200, 100, 50, 128)));
  EXPECT_EQ(through("color-controls", Image(photo), {}).qimage(), photo);
  // Saturation 1 with another brightness still keeps alpha.
  EXPECT_EQ(
      qAlpha(through("color-controls", Image(photo), {{"brightness", 0.2}}).qimage().pixel(3, 3)),
      128);
}

TEST(TemperatureAndTint, WhitePointsFollowTheIsotherms) {
  // whiteXy takes a temperature in kelvin and a tint and returns CIE xy chromaticity, checked to
  // 5e-4.
  const QPointF d65 = TemperatureAndTintFilter::whiteXy({6500, 0});
  EXPECT_NEAR(d65.x(), 0.3135, 5e-4);
  EXPECT_NEAR(d65.y(), 0.3235, 5e-4);
  const QPointF blue = TemperatureAndTintFilter::whiteXy({22500, 0});
  EXPECT_NEAR(blue.x(), 0.2542, 5e-4);
  EXPECT_NEAR(blue.y(), 0.2546, 5e-4);
  // A tint of +10 at 6500 K lands on D65 itself.
  const QPointF tinted = TemperatureAndTintFilter::whiteXy({6500, 10});
  EXPECT_NEAR(tinted.x(), 0.3127, 5e-4);
  EXPECT_NEAR(tinted.y(), 0.3292, 5e-4);
}

TEST(TemperatureAndTint, ZeroIsIdentityAndPositiveWarms) {
  const QImage photo = test::makeTestPhoto(40, 30);
  // A neutral temperature of 6500 K with the default target returns the photo unchanged bit for
  // bit.
  EXPECT_EQ(through("temperature-and-tint", Image(photo), {{"neutral-temperature", 6500}}).qimage(),
            photo);

  struct Case {
    double v, r, g, b;
  };
  for (const Case &c : {Case{16000, 145.4, 127.1, 94.3}, Case{1000, 132.0, 127.6, 120.5},
                        Case{2000, 134.8, 127.4, 115.1}, Case{-1000, 122.0, 128.7, 139.0},
                        Case{-2000, 112.1, 130.0, 156.6}}) {
    // A neutral above the 6500 K target warms the grey (red above blue), and one below cools it.
    // The shift grows with the distance, from red 132 / blue 120.5 at +1000 to 145.4 / 94.3 at
    // +16000.
    const QRgb out = through("temperature-and-tint", qRgb(128, 128, 128),
                             {{"neutral-temperature", 6500 + c.v}, {"target-temperature", 6500}});
    expectRgb(out, c.r, c.g, c.b, 1.5, QByteArray::number(c.v).constData());
    EXPECT_EQ(c.v > 0, qRed(out) > qBlue(out)) << "warmer for positive values";
  }
  const QRgb white =
      through("temperature-and-tint", qRgb(255, 255, 255), {{"neutral-temperature", 22500}});
  // White at a neutral of 22500 K keeps red at 255 and loses mostly blue.
  expectRgb(white, 255, 253.3, 191.1, 1.5, "white at 22500 K");
}

TEST(Vignette, CentreStaysAndEdgesChange) {
  const QRgb grey = qRgb(100, 100, 100);
  // 201 × 101 is odd in both directions, so pixel (100, 50) sits exactly at the centre and is left
  // unshaded.
  const Image in(test::filled(201, 101, grey));
  for (double intensity : {-5.0, 0.8}) {
    const QImage out = through("vignette", in, {{"intensity", intensity}, {"radius", 1}}).qimage();
    ASSERT_EQ(out.size(), QSize(201, 101));
    EXPECT_EQ(out.pixel(100, 50), grey) << intensity;
    const int corner = qRed(out.pixel(0, 0)), edge = qRed(out.pixel(0, 50));
    // Negative intensity brightens towards the edges and positive intensity darkens; the corner,
    // being farther out, changes more than the edge midpoint.
    if (intensity < 0) {
      EXPECT_GT(corner, edge);
      EXPECT_GT(edge, 100);
    } else {
      EXPECT_LT(corner, edge);
      EXPECT_LT(edge, 100);
    }
  }
  // Intensity 0 changes nothing.
  EXPECT_EQ(through("vignette", in, {{"intensity", 0}}).qimage().pixel(0, 0), grey);
}

TEST(Vignette, AZeroRadiusShadesAllButTheCentre) {
  // Grey 100 is linear 0.127; half of it encodes to level 71.
  const Image in(test::filled(41, 21, qRgb(100, 100, 100)));
  const QImage out = through("vignette", in, {{"intensity", 0.5}, {"radius", 0}}).qimage();
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      ASSERT_EQ(out.pixel(x, y), x == 20 && y == 10 ? qRgb(100, 100, 100) : qRgb(71, 71, 71))
          << x << ", " << y;
}

TEST(Vignette, FollowsTheFalloffAndIsSymmetric) {
  // Level back to linear light, the inverse of encode.
  auto decode = [](int level) {
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double intensity = 0.7, radius = 0.8;
  // Odd and even widths, each wider than a few vectors.
  for (const int width : {37, 64, 301}) {
    const QImage in = test::makeTestPhoto(width, 15);
    const QImage out =
        through("vignette", Image(in), {{"intensity", intensity}, {"radius", radius}}).qimage();
    // Expected gain: distance from each pixel centre to the image centre, divided by radius times
    // the half-diagonal and capped at 1, then passed through smoothstep. Near the corners t
    // reaches 1, so the gain is 1 − 0.7 = 0.3.
    const double cx = width / 2.0, cy = in.height() / 2.0, reach = radius * std::hypot(cx, cy);
    int worst = 0;
    for (int y = 0; y < in.height(); ++y)
      for (int x = 0; x < width; ++x) {
        const double t = std::min(1.0, std::hypot(x + 0.5 - cx, y + 0.5 - cy) / reach);
        const double k = 1 - intensity * t * t * (3 - 2 * t);
        const QRgb p = in.pixel(x, y), q = out.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(q) - int(std::lround(encode(decode(qRed(p)) * k)))),
                          std::abs(qGreen(q) - int(std::lround(encode(decode(qGreen(p)) * k)))),
                          std::abs(qBlue(q) - int(std::lround(encode(decode(qBlue(p)) * k))))});
      }
    EXPECT_LE(worst, 1) << "width " << width;
    // The same colour at mirrored columns and rows gets exactly the same
    // gain.
    QImage grey(width, 7, QImage::Format_ARGB32_Premultiplied);
    grey.fill(qRgb(180, 120, 60));
    const QImage shaded =
        through("vignette", Image(grey), {{"intensity", intensity}, {"radius", radius}}).qimage();
    for (int y = 0; y < grey.height(); ++y)
      for (int x = 0; x < width; ++x) {
        // Mirrored pixels must match exactly, so no rounding may drift across a row or a column.
        ASSERT_EQ(shaded.pixel(x, y), shaded.pixel(width - 1 - x, y)) << width << ", " << x;
        ASSERT_EQ(shaded.pixel(x, y), shaded.pixel(x, grey.height() - 1 - y)) << width << ", " << y;
      }
  }
}

TEST(UnsharpMask, SteepensAStepAndKeepsFlatAreas) {
  // A vertical step from linear 0.2 to 0.8 at x = 20.
  const int low = int(std::lround(encode(0.2))), high = int(std::lround(encode(0.8)));
  QImage step(40, 9, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 40; ++x)
      step.setPixel(x, y, x < 20 ? qRgb(low, low, low) : qRgb(high, high, high));
  const QImage px = through("unsharp-mask", Image(step), {}).qimage(); // radius 2.5, intensity 0.5
  struct Case {
    int offset;
    double linear;
  };
  // Expected values mirror each other about the step: an undershoot below 0.2 on the left matches
  // an overshoot above 0.8 on the right. For example, 0.074 at x = 19 and 0.926 at x = 20 sum to
  // 1.
  for (const Case c :
       {Case{-3, 0.1530}, {-2, 0.1182}, {-1, 0.0740}, {0, 0.9260}, {1, 0.8818}, {2, 0.8470}})
    EXPECT_NEAR(qRed(px.pixel(20 + c.offset, 4)), encode(c.linear), 1.5) << c.offset;
  // Pixels far from the step keep their exact level, so sharpening adds nothing on flat areas.
  EXPECT_EQ(qRed(px.pixel(0, 4)), low);
  EXPECT_EQ(qRed(px.pixel(39, 0)), high);
}

TEST(HueFilter, RotatesChromaInYiq) {
  struct Case {
    float degrees;
    QRgb in;
    double r, g, b;
  };
  for (const Case &c : {Case{90, qRgb(255, 0, 0), 0.1313 * 255, 0.6271 * 255, 0},
                        Case{180, qRgb(255, 0, 0), 0, 0.598 * 255, 0.598 * 255},
                        Case{90, qRgb(51, 102, 153), 0.4961 * 255, 0.2388 * 255, 0.6534 * 255}}) {
    const QRgb out =
        HueFilter(c.degrees).apply(Image(test::filled(2, 2, c.in))).qimage().pixel(0, 0);
    expectRgb(out, c.r, c.g, c.b, 1.0, "hue");
  }
  const QImage photo = test::makeTestPhoto(30, 20);
  // Zero and whole turns, positive or negative, return the photo bit for bit.
  for (float identity : {0.f, 360.f, -720.f})
    EXPECT_EQ(HueFilter(identity).apply(Image(photo)).qimage(), photo) << identity;
  const QRgb grey =
      HueFilter(123).apply(Image(test::filled(2, 2, qRgb(90, 90, 90)))).qimage().pixel(0, 0);
  // A grey has no chroma, so any rotation leaves it grey.
  expectRgb(grey, 90, 90, 90, 0.5, "grey stays grey");
}

TEST(VibranceFilter, PushesNonMaximalChannels) {
  struct Case {
    float amount;
    QRgb in;
    double r, g, b;
  };
  // In every case the largest channel stays as it is. Positive amounts push the other channels
  // away from it and negative amounts pull them towards it, so 128 beside 204 goes to 0.41 or 0.59
  // of 255. The lower channels of (230, 77, 51) are pushed to 0. Pure red has nothing to move, and
  // a grey keeps its level at any amount.
  const Case cases[] = {{0.5f, qRgb(204, 128, 128), 204, 0.41 * 255, 0.41 * 255},
                        {-0.5f, qRgb(204, 128, 128), 204, 0.59 * 255, 0.59 * 255},
                        {1.f, qRgb(153, 140, 128), 153, 0.5425 * 255, 0.485 * 255},
                        {0.5f, qRgb(230, 77, 51), 230, 0, 0},
                        {0.9f, qRgb(255, 0, 0), 255, 0, 0},
                        {-1.2f, qRgb(128, 128, 128), 128, 128, 128}};
  for (const Case &c : cases) {
    const QRgb out =
        VibranceFilter(c.amount).apply(Image(test::filled(2, 2, c.in))).qimage().pixel(1, 1);
    expectRgb(out, c.r, c.g, c.b, 1.5, "vibrance");
  }
  const QImage photo = test::makeTestPhoto(30, 20);
  EXPECT_EQ(VibranceFilter(0.f).apply(Image(photo)).qimage(), photo);
}
