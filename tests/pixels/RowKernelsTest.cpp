// The row kernels against straightforward references, over rows long enough
// for every vector width and with odd tails, opaque and translucent pixels.
// The whole program also runs with PARVELLO_SIMD=scalar, so each oracle
// checks the vector and the scalar path.

#include "pixels/BilinearScale.h"
#include "pixels/BlockAverage.h"
#include "pixels/ColorControlsFilter.h"
#include "pixels/ColorMatrix.h"
#include "pixels/HueFilter.h"
#include "pixels/LinearPixels.h"
#include "pixels/PixelBlend.h"
#include "pixels/Simd.h"
#include "pixels/VibranceFilter.h"

#include "TestSupport.h"
#include "VectorTargets.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

using namespace parvello;

namespace {

double decode(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// Clamps first, so the ramps that run below 0 and above 1 encode to levels 0 and 255.
double encode(double l) {
  l = std::clamp(l, 0.0, 1.0);
  return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

// Exact round(a * b / 255), halves up.
int times(int a, int b) {
  // Floor of (2ab + 255) / 510 equals floor(ab / 255 + 0.5); for example, times(128, 128) gives
  // 33023 / 510 = 64, and times(255, b) gives b.
  return (2 * a * b + 255) / 510;
}

// A photo with random translucent pixels (alpha 0 included) and, in its
// first row, every level of every channel.
QImage mixedPicture(int width, int height, unsigned seed) {
  QImage image = test::makeTestPhoto(width, height);
  std::mt19937 random(seed);
  // Red walks 0 to 255, green steps by 7 (odd, so it covers every level across 256 pixels) and
  // blue runs downward; at width 300 each channel holds every level.
  for (int x = 0; x < width; ++x)
    image.setPixel(x, 0, qRgb(x % 256, (x * 7) % 256, 255 - x % 256));
  // About one pixel in nine is picked at random, possibly the same pixel twice.
  for (int i = 0; i < width * height / 9; ++i) {
    // Rows start at 1, so the first row stays opaque; the modulus needs a height of at least 2.
    const int x = int(random() % unsigned(width)), y = 1 + int(random() % unsigned(height - 1));
    const QRgb p = image.pixel(x, y);
    // Premultiplying keeps every channel no greater than alpha, and alpha 0 gives a fully zero
    // pixel.
    image.setPixel(x, y, qPremultiply(qRgba(qRed(p), qGreen(p), qBlue(p), int(random() % 256))));
  }
  return image;
}

// Walks a's dimensions, so b must be at least as large; returns the largest absolute difference
// over all four channels.
int worstChannelDifference(const QImage &a, const QImage &b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

// The colour transform of one pixel in doubles: unpremultiplied, decoded
// (in linear light), transformed, scaled by gain, encoded, premultiplied.
QRgb referenceTransform(const ColorMatrix &m, QRgb pixel, bool linear, double gain) {
  const QRgb u = qUnpremultiply(pixel);
  auto in = [linear](int v) { return linear ? decode(v / 255.0) : v / 255.0; };
  const double rgb[3] = {in(qRed(u)), in(qGreen(u)), in(qBlue(u))};
  int out[3];
  for (int i = 0; i < 3; ++i) {
    // Column 3 is the constant offset added to the 3×3 product.
    double v = m.at(i, 3);
    for (int j = 0; j < 3; ++j)
      v += m.at(i, j) * rgb[j];
    v *= gain;
    // The gamma path clamps here; encode() clamps on its own.
    out[i] = int(std::lround(255 * (linear ? encode(v) : std::clamp(v, 0.0, 1.0))));
  }
  // Alpha passes through unchanged, so only colour is transformed.
  return qPremultiply(qRgba(out[0], out[1], out[2], qAlpha(pixel)));
}

} // namespace

TEST(ColorMatrixKernel, MatchesTheTransformInDoubles) {
  const ColorMatrix perChannel = ColorControlsFilter::matrix(0.1, 1.3, 1.0);
  const ColorMatrix crossChannel = ColorControlsFilter::matrix(-0.05, 0.9, 1.7);
  using Rows = ColorMatrix::GainRows;
  struct Case {
    const char *what;
    ColorMatrix matrix;
    ColorMatrix::Space space;
    bool gain;
    Rows rows;
  };
  // The body runs once for each vector target, and the failure messages name that target.
  test::forEachVectorTarget([&](const char *target) {
    for (const Case &c :
         {Case{"per channel", perChannel, ColorMatrix::Space::Linear, false, Rows::Independent},
          Case{"cross channel", crossChannel, ColorMatrix::Space::Linear, false, Rows::Independent},
          Case{"gamma", HueFilter::matrix(77), ColorMatrix::Space::Gamma, false, Rows::Independent},
          Case{"with gain", crossChannel, ColorMatrix::Space::Linear, true, Rows::Independent},
          Case{"with mirrored gain", crossChannel, ColorMatrix::Space::Linear, true,
               Rows::Mirrored}}) {
      // 300 wide: the opaque first row runs every level through the vector path.
      for (const int width : {1, 7, 16, 37, 67, 300}) {
        // Seeding with the width gives each width its own picture; the height of 9 matches the
        // nine counters below.
        const QImage in = mixedPicture(width, 9, unsigned(width));
        // Mirrored gains are asked for by the upper row of each pair only.
        const int height = in.height();
        // With mirrored rows, row y shares the gain of row min(y, height-1-y); at height 9, row 7
        // uses row 1's gain and the middle row 4 uses its own.
        auto gainRow = [&](int y) {
          return c.rows == Rows::Mirrored ? std::min(y, height - 1 - y) : y;
        };
        // Atomic, so the counts stay correct if the kernel asks for rows from several threads.
        std::array<std::atomic<int>, 9> asked{};
        // Gains range from 0.6 to 1.0 and vary with x + y, so a wrong row or column shows in the
        // output.
        auto gain = [&](int y, float *k) {
          ++asked[size_t(y)];
          for (int x = 0; x < width; ++x)
            k[x] = 0.6f + 0.05f * float((x + y) % 9);
        };
        const QImage out =
            c.matrix
                .apply(Image(in), c.space,
                       c.gain ? ColorMatrix::RowGain(gain) : ColorMatrix::RowGain(), c.rows)
                .qimage();
        QImage expected(in.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x)
            expected.setPixel(
                x, y,
                referenceTransform(c.matrix, in.pixel(x, y), c.space == ColorMatrix::Space::Linear,
                                   c.gain ? 0.6 + 0.05 * ((x + gainRow(y)) % 9) : 1.0));
        // One level of slack covers float versus double rounding.
        EXPECT_LE(worstChannelDifference(out, expected), 1)
            << c.what << ", width " << width << ", " << target;
        if (c.gain) {
          for (int y = 0; y < height; ++y) {
            // At height 9, height / 2 is 4: mirrored rows 0 to 4 are each asked for once and rows
            // 5 to 8 never; independent rows are each asked for exactly once.
            EXPECT_EQ(asked[size_t(y)], c.rows == Rows::Mirrored && y > height / 2 ? 0 : 1)
                << y << ", width " << width << ", " << target;
          }
        }
      }
    }
  });
}

// An identity matrix in linear light must decode and re-encode every 8-bit level back to itself.
TEST(ColorMatrixKernel, LinearLightKeepsEveryLevel) {
  // Opaque: no premultiplied rounding, so decoding and encoding alone count.
  QImage in(256, 3, QImage::Format_ARGB32_Premultiplied);
  // Each row runs every level through each channel: 255 - x, x * 7 and x * 11 all cover 0 to 255
  // as x does.
  for (int x = 0; x < 256; ++x) {
    in.setPixel(x, 0, qRgb(x, 255 - x, (x * 7) % 256));
    in.setPixel(x, 1, qRgb(x, x, x));
    in.setPixel(x, 2, qRgb((x * 11) % 256, x, 255 - x));
  }
  test::forEachVectorTarget([&](const char *target) {
    const QImage out =
        ColorMatrix::identity().apply(Image(in), ColorMatrix::Space::Linear).qimage();
    EXPECT_EQ(worstChannelDifference(out, in), 0) << target;
  });
}

TEST(ColorMatrixKernel, EncodesLinearLightWithinItsStatedBound) {
  // Opaque white decodes to exactly 1, so the gain is the linear value that
  // gets encoded: a dense ramp over the whole range, denser near black
  // where the curve is steepest, and values beyond it (clamped).
  std::vector<float> values;
  // Steps of 1/65536 from just below 0 to just above 1 exercise the clamping at both ends.
  for (int i = -40; i <= 65536 + 40; ++i)
    values.push_back(float(i) / 65536.f);
  // 16384 values in [0, 0.006) cover the linear segment below 0.0031308 and the steep start of the
  // power curve.
  for (int i = 0; i < 16384; ++i)
    values.push_back(0.006f * float(i) / 16384.f);
  // Ceiling division: 82001 values make 81 rows of 1024, and the last row is padded with 0.5.
  const int width = 1024, height = int(values.size() + width - 1) / width;
  values.resize(size_t(width * height), 0.5f);
  QImage white(width, height, QImage::Format_ARGB32_Premultiplied);
  white.fill(Qt::white);
  test::forEachVectorTarget([&](const char *target) {
    const QImage out =
        ColorMatrix::identity()
            .apply(Image(white), ColorMatrix::Space::Linear,
                   [&](int y, float *k) { std::copy_n(values.begin() + y * width, width, k); })
            .qimage();
    // The vector paths' cubic, or the scalar path's table.
    const double bound = 0.5 + (Simd::enabled() ? 0.02 : 0.1);
    double worst = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const double exact = 255 * encode(values[size_t(y * width + x)]);
        const QRgb p = out.pixel(x, y);
        for (const int level : {qRed(p), qGreen(p), qBlue(p)})
          worst = std::max(worst, std::abs(level - exact));
        // Alpha must stay opaque whatever the gain.
        ASSERT_EQ(qAlpha(p), 255) << target;
      }
    EXPECT_LE(worst, bound) << target;
  });
}

TEST(VibranceKernel, MatchesTheFormulaInDoubles) {
  for (const float amount : {-0.8f, 0.45f, 1.f}) {
    const QImage in = mixedPicture(53, 7, 3);
    const QImage out = VibranceFilter(amount).apply(Image(in)).qimage();
    QImage expected(in.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < in.height(); ++y)
      for (int x = 0; x < in.width(); ++x) {
        const QRgb u = qUnpremultiply(in.pixel(x, y));
        const double c[3] = {double(qRed(u)), double(qGreen(u)), double(qBlue(u))};
        const double mx = std::max({c[0], c[1], c[2]});
        // k is zero for a grey pixel (max equals mean); for (255, 0, 0) with amount 0.45, the mean
        // is 85 and k = 170 × -1.35 / 255 = -0.9.
        const double k = (mx - (c[0] + c[1] + c[2]) / 3) * -3 * amount / 255;
        int v[3];
        for (int i = 0; i < 3; ++i)
          v[i] = int(std::clamp(c[i] + (mx - c[i]) * k + 0.5, 0.0, 255.0));
        expected.setPixel(x, y, qPremultiply(qRgba(v[0], v[1], v[2], qAlpha(u))));
      }
    EXPECT_LE(worstChannelDifference(out, expected), 1) << amount;
  }
}

TEST(PixelBlendRows, MatchExactRounding) {
  std::mt19937 random(5);
  auto byte = [&] { return int(random() % 256); };
  for (const int width : {1, 5, 16, 19, 64, 71}) {
    // Valid premultiplied pixels: no channel above alpha.
    std::vector<uint8_t> src(size_t(4 * width)), below(src.size()),
        coverage(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
      // Every fifth source pixel is opaque, so the full-alpha case is always present.
      const int a = x % 5 == 0 ? 255 : byte(), b = byte();
      for (int c = 0; c < 3; ++c) {
        // A modulus of a + 1 keeps each channel at most alpha, and alpha 0 forces zero channels.
        src[size_t(4 * x + c)] = uint8_t(a ? byte() % (a + 1) : 0);
        below[size_t(4 * x + c)] = uint8_t(b ? byte() % (b + 1) : 0);
      }
      src[size_t(4 * x + 3)] = uint8_t(a);
      below[size_t(4 * x + 3)] = uint8_t(b);
      // Every third coverage value is full, the rest random.
      coverage[size_t(x)] = uint8_t(x % 3 == 0 ? 255 : byte());
    }
    for (const bool clipped : {false, true})
      for (const int alpha : {255, 140}) {
        // Null coverage means no clipping: the expected values below then use alpha alone.
        const uint8_t *cov = clipped ? coverage.data() : nullptr;
        std::vector<uint8_t> normal(src.size()), screen(src.size()), inPlace = below;
        PixelBlend::normalRow(normal.data(), below.data(), src.data(), cov, alpha, width);
        PixelBlend::screenRow(screen.data(), below.data(), src.data(), cov, alpha, width);
        // Destination and below alias here; the result must equal the separate-buffer result.
        PixelBlend::screenRow(inPlace.data(), inPlace.data(), src.data(), cov, alpha, width);
        EXPECT_EQ(inPlace, screen);
        for (int x = 0; x < width; ++x) {
          // Coverage and the layer alpha combine into one weight, rounded like every other
          // product.
          const int k = clipped ? times(coverage[size_t(x)], alpha) : alpha;
          const int sa = times(src[size_t(4 * x + 3)], k);
          for (int c = 0; c < 4; ++c) {
            const size_t i = size_t(4 * x + c);
            const int s = times(src[i], k), b = below[i];
            // Source-over is applied to all four channels, alpha included: s + b × (255 - sa) /
            // 255.
            ASSERT_EQ(normal[i], s + times(b, 255 - sa)) << width << " " << x << " " << c;
            // Screen: s + b - s × b / 255, per channel.
            ASSERT_EQ(screen[i], s + b - times(s, b)) << width << " " << x << " " << c;
          }
        }
      }
    std::vector<uint8_t> masked(src.size());
    // Masking scales every channel, alpha included, by coverage alone.
    PixelBlend::maskRow(masked.data(), below.data(), coverage.data(), width);
    for (int i = 0; i < 4 * width; ++i)
      ASSERT_EQ(masked[size_t(i)], times(below[size_t(i)], coverage[size_t(i / 4)])) << i;
  }
}

TEST(LinearPixelsRows, EncodeInvertsDecode) {
  const QImage translucent = mixedPicture(67, 5, 9);
  // Converting through RGB32 drops alpha, so every pixel becomes opaque.
  const QImage opaque = translucent.convertToFormat(QImage::Format_RGB32)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (const auto layout : {LinearPixels::Layout::Rgb, LinearPixels::Layout::Rgba}) {
    const bool withAlpha = layout == LinearPixels::Layout::Rgba;
    const QImage &in = withAlpha ? translucent : opaque;
    // The channel count doubles as the plane's stride per pixel.
    const int cn = LinearPixels::channels(layout);
    std::vector<float> plane(size_t(in.width() * cn));
    QImage out(in.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < in.height(); ++y) {
      const auto *row = reinterpret_cast<const QRgb *>(in.constScanLine(y));
      LinearPixels::decodeRow(row, in.width(), layout, plane.data(), cn);
      for (int x = 0; x < in.width(); ++x) {
        const QRgb u = qUnpremultiply(row[x]);
        const double a = qAlpha(u) / 255.0;
        // The plane holds blue first and red third, each decoded then multiplied by alpha.
        EXPECT_NEAR(plane[size_t(cn * x)], decode(qBlue(u) / 255.0) * a, 1e-6);
        EXPECT_NEAR(plane[size_t(cn * x + 2)], decode(qRed(u) / 255.0) * a, 1e-6);
      }
      LinearPixels::encodeRow(plane.data(), cn, in.width(),
                              reinterpret_cast<QRgb *>(out.scanLine(y)));
    }
    // Opaque colour comes back exactly; translucent pixels within the
    // rounding of premultiplied storage.
    EXPECT_LE(worstChannelDifference(out, in), withAlpha ? 1 : 0);
  }
}

TEST(LinearPixelsRows, DecodesEveryLevelWithinItsBound) {
  // Every level in every channel, contiguous and spread apart as the blur's
  // bands hold them.
  std::vector<QRgb> row;
  for (int v = 0; v < 256; ++v)
    row.push_back(qRgb(v, 255 - v, (v * 7) % 256));
  // Stride 3 is contiguous; stride 15 spreads pixels apart.
  for (const int stride : {3, 5 * 3}) {
    std::vector<float> plane(row.size() * size_t(stride));
    LinearPixels::decodeRow(row.data(), int(row.size()), LinearPixels::Layout::Rgb, plane.data(),
                            stride);
    for (size_t x = 0; x < row.size(); ++x) {
      // 7e-7 is the allowed float error in linear light for each level.
      ASSERT_NEAR(plane[x * size_t(stride)], decode(qBlue(row[x]) / 255.0), 7e-7) << x;
      ASSERT_NEAR(plane[x * size_t(stride) + 1], decode(qGreen(row[x]) / 255.0), 7e-7) << x;
      ASSERT_NEAR(plane[x * size_t(stride) + 2], decode(qRed(row[x]) / 255.0), 7e-7) << x;
    }
  }
}

TEST(LinearPixelsRows, EncodesWithinAHundredthOfALevelOfTheCurve) {
  // Opaque grey ramps over the whole range, dense near black where the curve
  // is steepest, and values beyond it (clamped); every encoded level must be
  // the rounding of a value within 0.01 of the exact one.
  std::vector<float> values;
  // Steps of 5e-6 over the whole range, with 50 values beyond each end.
  for (int i = -50; i <= 200050; ++i)
    values.push_back(float(i) / 200000.f);
  // 20001 further values in [0, 0.005], where the curve is steepest.
  for (int i = 0; i <= 20000; ++i)
    values.push_back(0.005f * float(i) / 20000.f);
  std::vector<QRgb> out(values.size());
  // A stride of 1 means one value per pixel, encoded as opaque grey.
  LinearPixels::encodeRow(values.data(), 1, int(values.size()), out.data());
  for (size_t i = 0; i < values.size(); ++i) {
    const double exact = encode(values[i]) * 255;
    // 0.51 is half a level of rounding plus the 0.01-level bound.
    ASSERT_LE(std::abs(qRed(out[i]) - exact), 0.51) << values[i];
    ASSERT_EQ(qAlpha(out[i]), 255);
  }
}

TEST(LinearPixelsRows, LayoutNoticesOneOddPixelAnywhere) {
  // A grey picture long enough for every vector width; one pixel changed in
  // the vector part or the tail of a row.
  struct Case {
    const char *what;
    QPoint at;
    QRgb pixel;
    LinearPixels::Layout expected;
  };
  using L = LinearPixels::Layout;
  for (const Case &c : {Case{"all grey", {0, 0}, qRgb(77, 77, 77), L::Grey},
                        Case{"colour early", {3, 1}, qRgb(77, 77, 78), L::Rgb},
                        Case{"colour in the tail", {66, 6}, qRgb(78, 77, 77), L::Rgb},
                        Case{"translucent early", {0, 0}, qRgba(50, 50, 50, 254), L::Rgba},
                        Case{"translucent in the tail", {66, 6}, qRgba(0, 0, 0, 0), L::Rgba},
                        Case{"translucent colour", {40, 3}, qRgba(9, 0, 0, 9), L::Rgba}}) {
    // Width 67 puts x = 66 in a row's tail beyond 64 pixels.
    QImage image(67, 7, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(77, 77, 77));
    image.setPixel(c.at, c.pixel);
    // Any translucent pixel, even a grey one, yields Rgba; any coloured opaque pixel yields Rgb;
    // otherwise Grey.
    EXPECT_EQ(LinearPixels::layoutFor(image), c.expected) << c.what;
  }
}

TEST(BilinearScale, MatchesBilinearInDoubles) {
  const QImage in = mixedPicture(37, 23, 11);
  const cv::Mat src(in.height(), in.width(), CV_8UC4, const_cast<uchar *>(in.constBits()),
                    size_t(in.bytesPerLine()));
  struct Case {
    const char *what;
    double sx, sy, left, top;
    int width, height;
  };
  for (const Case &c :
       {Case{"enlarged", 2.37, 1.9, -3.3, 0.4, 70, 41},
        Case{"reduced", 0.61, 0.77, 0.25, -1.5, 29, 19}, Case{"shifted", 1, 1, 0.3, -0.45, 37, 23},
        Case{"edges repeating", 1.3, 1.3, 5.2, 4.1, 60, 40}}) {
    cv::Mat out;
    BilinearScale::run(src, c.sx, c.sy, c.left, c.top, cv::Size(c.width, c.height), out);
    ASSERT_EQ(out.size(), cv::Size(c.width, c.height)) << c.what;
    double worst = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // The output pixel centre, shifted by the offset and divided by the scale, gives a source
        // position; for "enlarged" at x = 0, (0.5 + 3.3) / 2.37 - 0.5 ≈ 1.103, so x0 = 1 and fx ≈
        // 0.103.
        const double ax = (x + 0.5 - c.left) / c.sx - 0.5, ay = (y + 0.5 - c.top) / c.sy - 0.5;
        const int x0 = int(std::floor(ax)), y0 = int(std::floor(ay));
        const double fx = ax - x0, fy = ay - y0;
        // Clamped indices repeat the edge pixels, which is what the "edges repeating" case checks.
        auto at = [&](int sx, int sy, int ch) {
          return double(src.ptr<uchar>(
              std::clamp(sy, 0, src.rows - 1))[4 * std::clamp(sx, 0, src.cols - 1) + ch]);
        };
        for (int ch = 0; ch < 4; ++ch) {
          const double v = (1 - fy) * ((1 - fx) * at(x0, y0, ch) + fx * at(x0 + 1, y0, ch)) +
                           fy * ((1 - fx) * at(x0, y0 + 1, ch) + fx * at(x0 + 1, y0 + 1, ch));
          // Measured over all four channels, including alpha.
          worst = std::max(worst, std::abs(out.ptr<uchar>(y)[4 * x + ch] - v));
        }
      }
    EXPECT_LE(worst, BilinearScale::kErrorBound) << c.what;
  }
}

TEST(BlockAverage, MatchesOpenCvAreaReduction) {
  const QImage in = mixedPicture(101, 47, 5);
  const cv::Mat src(in.height(), in.width(), CV_8UC4, const_cast<uchar *>(in.constBits()),
                    size_t(in.bytesPerLine()));
  // OpenCV's two-by-two path rounds ties up, its general path to even.
  struct Case {
    int kx, ky, tolerance;
  };
  test::forEachVectorTarget([&](const char *target) {
    for (const Case &c : {Case{3, 3, 0}, Case{3, 2, 0}, Case{1, 4, 0}, Case{4, 3, 0}, Case{7, 5, 0},
                          Case{16, 16, 0}, Case{2, 2, 1}}) {
      // Cropping to whole blocks makes each output pixel average a full kx × ky block; for 3×2,
      // 101 × 47 becomes 99 × 46.
      const cv::Rect whole(0, 0, src.cols / c.kx * c.kx, src.rows / c.ky * c.ky);
      cv::Mat out, expected;
      BlockAverage::run(src(whole), c.kx, c.ky, out);
      cv::resize(src(whole), expected, cv::Size(src.cols / c.kx, src.rows / c.ky), 0, 0,
                 cv::INTER_AREA);
      ASSERT_EQ(out.size(), expected.size()) << target << " " << c.kx << "x" << c.ky;
      EXPECT_LE(cv::norm(out, expected, cv::NORM_INF), c.tolerance)
          << target << " " << c.kx << "x" << c.ky;
    }
  });
}
