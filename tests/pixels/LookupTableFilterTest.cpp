/*
 * Tests LookupTableFilter against lookup images built here, each a 512 x 512 picture holding a
 * 64-level colour cube. A double-precision trilinear reference checks identity and cross-channel
 * looks within a level or two. A fixed-point reference must match the filter exactly for every
 * vector target, on opaque, interrupted-translucent and short-tailed rows, at full and partial
 * intensity. Further tests check how intensity mixes the look with the input, that lookup images
 * of the wrong size are refused, and that a filter never reuses the cube of an earlier, different
 * lookup image.
 */
#include "pixels/LookupTableFilter.h"

#include "TestSupport.h"
#include "VectorTargets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

using namespace parvello;

namespace {

using Transform = std::function<std::array<double, 3>(double r, double g, double b)>;

// A lookup image whose node (r, g, b) holds transform(r / 63, g / 63, b / 63).
QImage lookupImage(const Transform &transform) {
  // 64 cubed nodes are 262144, exactly 512 x 512 pixels: each blue level is a 64 x 64 tile, eight
  // tiles to a row.
  QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
  for (int b = 0; b < 64; ++b)
    for (int g = 0; g < 64; ++g)
      for (int r = 0; r < 64; ++r) {
        const auto c = transform(r / 63.0, g / 63.0, b / 63.0);
        // The clamp keeps a transform that overshoots 0..1 inside the 8-bit range before rounding
        // to the nearest level.
        auto level = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        // Node (r 5, g 7, b 19) lands at x = 5 + 64 * 3 = 197, y = 7 + 64 * 2 = 135.
        image.setPixel(r + 64 * (b % 8), g + 64 * (b / 8),
                       qRgb(level(c[0]), level(c[1]), level(c[2])));
      }
  return image;
}

// Straightforward trilinear interpolation in the lookup image.
QRgb trilinear(const QImage &lookup, QRgb p) {
  // Maps levels 0..255 onto cube positions 0..63.
  const double pos[3] = {qRed(p) * 63 / 255.0, qGreen(p) * 63 / 255.0, qBlue(p) * 63 / 255.0};
  int lo[3];
  double f[3];
  for (int i = 0; i < 3; ++i) {
    // Capping the lower node at 62 keeps the upper one inside the cube; level 255 gives pos 63, lo
    // 62, f 1, so the top node takes the whole weight.
    lo[i] = std::min(62, int(pos[i]));
    f[i] = pos[i] - lo[i];
  }
  double out[3] = {};
  for (int corner = 0; corner < 8; ++corner) {
    // Bit 0 of the corner steps red, bit 1 green and bit 2 blue.
    const int r = lo[0] + (corner & 1), g = lo[1] + ((corner >> 1) & 1),
              b = lo[2] + ((corner >> 2) & 1);
    // The weight is the product of f or 1 - f per axis, so the eight weights sum to 1.
    const double w = ((corner & 1) ? f[0] : 1 - f[0]) * ((corner & 2) ? f[1] : 1 - f[1]) *
                     ((corner & 4) ? f[2] : 1 - f[2]);
    const QRgb node = lookup.pixel(r + 64 * (b % 8), g + 64 * (b / 8));
    out[0] += w * qRed(node);
    out[1] += w * qGreen(node);
    out[2] += w * qBlue(node);
  }
  return qRgb(int(std::lround(out[0])), int(std::lround(out[1])), int(std::lround(out[2])));
}

// Compares colour only; alpha is ignored.
int maxChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Every level of each channel plus a photo's worth of mixed colours.
QImage probe() {
  // Rows 0 and 1 are overwritten: a grey ramp, then each red level against inverted green and
  // scattered blue.
  QImage image = test::makeTestPhoto(256, 64);
  for (int x = 0; x < 256; ++x) {
    image.setPixel(x, 0, qRgb(x, x, x));
    image.setPixel(x, 1, qRgb(x, 255 - x, (x * 37) % 256));
  }
  return image;
}

} // namespace

TEST(LookupTableFilter, IdentityLookupKeepsColours) {
  const LookupTableFilter filter(Image(lookupImage([](double r, double g, double b) {
    return std::array{r, g, b};
  })));
  ASSERT_TRUE(filter.isValid());
  const QImage in = probe();
  // A scale of 2 checks that the result keeps the input's scale.
  const QImage out = filter.apply(Image(in, 2.0)).qimage();
  ASSERT_EQ(out.size(), in.size());
  int worst = 0;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x)
      worst = std::max(worst, maxChannelDifference(in.pixel(x, y), out.pixel(x, y)));
  // Identity nodes are rounded to 8 bits, so interpolation between them may land a level off.
  EXPECT_LE(worst, 1);
  EXPECT_EQ(filter.apply(Image(in, 2.0)).scale(), 2.0);
}

TEST(LookupTableFilter, ReproducesACrossChannelTransform) {
  const Transform look = [](double r, double g, double b) {
    return std::array{std::sqrt(r) * 0.8 + 0.2 * b, g * g * (1 - 0.3 * r),
                      0.5 + 0.5 * std::sin(3 * b + r)};
  };
  const QImage lookup = lookupImage(look);
  const QImage in = probe();
  const QImage out = LookupTableFilter(Image(lookup)).apply(Image(in)).qimage();
  int worst = 0;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x)
      worst =
          std::max(worst, maxChannelDifference(trilinear(lookup, in.pixel(x, y)), out.pixel(x, y)));
  EXPECT_LE(worst, 2);
}

// The look's fixed point: values in 1/128 of a level, fractions in Q15,
// interpolated along blue, then green, then red, each step rounded.
QRgb fixedPointLook(const QImage &lookup, QRgb p, int intensityQ15) {
  // Q15 lerp rounding to nearest: adding 1 << 14, half of 1 << 15, before the shift.
  auto lerp = [](int a, int b, int f) { return a + (((b - a) * f + (1 << 14)) >> 15); };
  int lo[3], f[3];
  const int levels[3] = {qRed(p), qGreen(p), qBlue(p)};
  for (int i = 0; i < 3; ++i) {
    const double pos = levels[i] * 63.0 / 255.0;
    lo[i] = std::min(62, int(pos));
    // A fraction of 1.0 would be 32768, outside Q15, so it is capped at 32767; level 255 hits this
    // cap.
    f[i] = std::min(32767, int(std::lround((pos - lo[i]) * 32768.0)));
  }
  int out[3];
  for (int ch = 0; ch < 3; ++ch) {
    auto at = [&](int r, int g, int b) {
      const QRgb node =
          lookup.pixel(lo[0] + r + 64 * ((lo[2] + b) % 8), lo[1] + g + 64 * ((lo[2] + b) / 8));
      // Node levels are shifted left 7 into 1/128 of a level.
      return (ch == 0 ? qRed(node) : ch == 1 ? qGreen(node) : qBlue(node)) << 7;
    };
    auto red = [&](int r) {
      // Blue is interpolated first, then green, for one red column; the red step follows.
      return lerp(lerp(at(r, 0, 0), at(r, 0, 1), f[2]), lerp(at(r, 1, 0), at(r, 1, 1), f[2]), f[1]);
    };
    int v = lerp(red(0), red(1), f[0]);
    // At 32767 the mix is skipped, so full intensity gives the pure look.
    if (intensityQ15 < 32767)
      v = lerp(levels[ch] << 7, v, intensityQ15);
    // Adding 64, half of 128, rounds back to a whole level.
    out[ch] = (v + 64) >> 7;
  }
  return qRgb(out[0], out[1], out[2]);
}

// The fixed-point look of a premultiplied pixel: its colour gets the look,
// its coverage is kept.
QRgb fixedPointLookPremultiplied(const QImage &lookup, QRgb p, int intensityQ15) {
  if (qAlpha(p) == 255)
    return fixedPointLook(lookup, p, intensityQ15);
  // A translucent pixel is unpremultiplied and made opaque for the look; its own alpha is restored
  // and premultiplied afterwards.
  const QRgb colour = fixedPointLook(lookup, qUnpremultiply(p) | 0xff000000u, intensityQ15);
  return qPremultiply((colour & 0x00ffffffu) | (p & 0xff000000u));
}

QImage smoothLookup() {
  return lookupImage([](double r, double g, double b) {
    return std::array{std::sqrt(r) * 0.8 + 0.2 * b, g * g * (1 - 0.3 * r), 1 - b * r};
  });
}

TEST(LookupTableFilter, GivesTheFixedPointResultExactly) {
  const QImage lookup = smoothLookup();
  // Rows where translucent pixels interrupt opaque ones, at the start, in
  // the middle of a run of sixteen and near the end.
  QImage interrupted = probe();
  for (const auto &[x, y] : {std::pair{0, 3}, {37, 5}, {200, 5}, {250, 9}, {255, 9}})
    interrupted.setPixel(x, y, qPremultiply(qRgba(x, 255 - x, 90, 40 + y)));
  // Also a width that leaves rows a tail shorter than the widest vectors.
  for (const QImage &in : {probe(), interrupted, probe().copy(0, 0, 251, 64)})
    test::forEachVectorTarget([&](const char *target) {
      for (const float intensity : {1.f, 0.6f}) {
        const QImage out = LookupTableFilter(Image(lookup), intensity).apply(Image(in)).qimage();
        // Intensity 1 gives 32768, capped to 32767 so no mix happens; 0.6 gives 19661.
        const int q15 = std::min(32767, int(std::lround(intensity * 32768.f)));
        int mismatches = 0;
        for (int y = 0; y < in.height(); ++y)
          for (int x = 0; x < in.width(); ++x)
            mismatches +=
                out.pixel(x, y) != fixedPointLookPremultiplied(lookup, in.pixel(x, y), q15);
        EXPECT_EQ(mismatches, 0) << "intensity " << intensity << ", width " << in.width() << ", "
                                 << target;
      }
    });
}

TEST(LookupTableFilter, IntensityMixesWithTheInput) {
  const QImage inverted = lookupImage([](double r, double g, double b) {
    return std::array{1 - r, 1 - g, 1 - b};
  });
  QImage in(2, 1, QImage::Format_ARGB32_Premultiplied);
  in.setPixel(0, 0, qRgb(128, 64, 200));
  in.setPixel(1, 0, qPremultiply(qRgba(128, 64, 200, 100)));
  LookupTableFilter filter{Image(inverted)};
  QImage out = filter.apply(Image(in)).qimage();
  auto near = [](QRgb p, double r, double g, double b, double tolerance = 1) {
    return std::abs(qRed(p) - r) <= tolerance && std::abs(qGreen(p) - g) <= tolerance &&
           std::abs(qBlue(p) - b) <= tolerance;
  };
  // Red 128 sits at cube position 31.62; inverted nodes 31 and 32 hold 130 and 125, so 130 - 5 *
  // 0.62 gives 126.88.
  EXPECT_TRUE(near(out.pixel(0, 0), 126.88, 190.75, 55.35)) << std::hex << out.pixel(0, 0);
  // A translucent pixel keeps its alpha; its colour gets the look (within
  // what 8-bit premultiplied storage at alpha 100 can hold).
  EXPECT_EQ(qAlpha(out.pixel(1, 0)), 100);
  // Alpha 100 leaves coarse colour steps after unpremultiplying, so the tolerance widens to 4.
  EXPECT_TRUE(near(qUnpremultiply(out.pixel(1, 0)), 126.88, 190.75, 55.35, 4));

  filter.setIntensity(0.5f);
  out = filter.apply(Image(in)).qimage();
  // Half intensity averages input and look: red (128 + 126.88) / 2 = 127.44, green (64 + 190.75) /
  // 2 = 127.38.
  EXPECT_TRUE(near(out.pixel(0, 0), 127.44, 127.38, 127.68)) << std::hex << out.pixel(0, 0);
  filter.setIntensity(0.f);
  // Zero intensity must give back the input pixel exactly.
  EXPECT_EQ(filter.apply(Image(in)).qimage().pixel(0, 0), in.pixel(0, 0));
}

TEST(LookupTableFilter, RejectsLookupImagesOfTheWrongSize) {
  // 256 x 256 cannot hold the 64-level cube.
  QImage small(256, 256, QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::white);
  const LookupTableFilter filter{Image(small)};
  EXPECT_FALSE(filter.isValid());
  EXPECT_TRUE(filter.apply(Image(test::makeTestPhoto(8, 8))).isNull());
  EXPECT_FALSE(LookupTableFilter(Image()).isValid());
}

// Filters made from one lookup image share its cube; changing the image's
// pixels, or another image, must never find the old cube.
TEST(LookupTableFilter, AChangedLookupImageIsNeverServedFromAnEarlierFilter) {
  QImage lookup = lookupImage([](double r, double g, double b) { return std::array{r, g, b}; });
  QImage grey(8, 8, QImage::Format_ARGB32_Premultiplied);
  grey.fill(qRgb(128, 128, 128));
  const Image photo(grey);
  const QRgb before = LookupTableFilter(Image(lookup)).apply(photo).qimage().pixel(0, 0);
  EXPECT_EQ(before, LookupTableFilter(Image(lookup)).apply(photo).qimage().pixel(0, 0));

  // QImage is implicitly shared, so fill detaches from the copy held by the earlier Images; every
  // node now holds (10, 200, 30), so any input maps to it.
  lookup.fill(qRgb(10, 200, 30)); // the same QImage, new pixels
  EXPECT_EQ(LookupTableFilter(Image(lookup)).apply(photo).qimage().pixel(0, 0), qRgb(10, 200, 30));
  const QImage other = lookupImage([](double, double, double) {
    return std::array{1.0, 0.0, 0.0};
  });
  EXPECT_EQ(LookupTableFilter(Image(other)).apply(photo).qimage().pixel(0, 0), qRgb(255, 0, 0));
  // Confirms the first result differs from the fill colour, so the check above is not met by
  // chance.
  EXPECT_NE(before, qRgb(10, 200, 30));
}
