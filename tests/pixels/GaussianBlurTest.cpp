/*
 * Tests Gaussian blur, the sliding Gaussian behind it, unsharp masking and smoothstep. Blur and
 * sharpen results are compared within one 8-bit level against OpenCV references computed in
 * doubles on linear, premultiplied RGBA; the references decode sRGB, multiply by alpha, blur, then
 * divide by alpha and encode again. GaussianBlur::apply grows the picture by margin on each side
 * and fades into transparency, while applyClamped keeps the size. blurPadded works on float planes
 * that already carry the margin. The SlidingGaussian tests compare against direct sums and count
 * the rows read.
 */
#include "pixels/GaussianBlur.h"
#include "pixels/SlidingGaussian.h"
#include "pixels/Smoothstep.h"
#include "pixels/UnsharpMaskFilter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <random>

using namespace parvello;

namespace {

// The sRGB decoding curve on a 0..1 value; linearToSrgb is its inverse, clamped to 0..1 first.
double srgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double linearToSrgb(double l) {
  l = std::clamp(l, 0.0, 1.0);
  return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

// The reference: OpenCV's Gaussian on linear premultiplied RGBA doubles with
// transparent black around, grown by the kernel's reach.
QImage opencvReference(const QImage &in, double sigma) {
  // Reach is ceil(3σ), e.g. 8 for σ = 2.5, so a 64 × 48 photo gives an 80 × 64 reference. The zero
  // border lets the blur spread into transparent black, as GaussianBlur::apply does.
  const int reach = int(std::ceil(3 * sigma));
  cv::Mat plane = cv::Mat::zeros(in.height() + 2 * reach, in.width() + 2 * reach, CV_64FC4);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      // Colours are unpremultiplied, decoded, then multiplied by alpha again in linear light, so
      // the blur weights colour by coverage.
      const QRgb p = qUnpremultiply(in.pixel(x, y));
      const double a = qAlpha(p) / 255.0;
      plane.at<cv::Vec4d>(y + reach, x + reach) =
          cv::Vec4d(srgbToLinear(qRed(p) / 255.0) * a, srgbToLinear(qGreen(p) / 255.0) * a,
                    srgbToLinear(qBlue(p) / 255.0) * a, a);
    }
  cv::Mat blurred;
  cv::GaussianBlur(plane, blurred, cv::Size(2 * reach + 1, 2 * reach + 1), sigma, sigma,
                   cv::BORDER_CONSTANT);
  QImage out(plane.cols, plane.rows, QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const cv::Vec4d v = blurred.at<cv::Vec4d>(y, x);
      const double a = v[3];
      // Dividing by the blurred alpha undoes premultiplication; fully transparent results get
      // colour 0.
      auto enc = [a](double c) { return a > 0 ? int(std::lround(linearToSrgb(c / a) * 255)) : 0; };
      out.setPixel(x, y, qRgba(enc(v[0]), enc(v[1]), enc(v[2]), int(std::lround(a * 255))));
    }
  return out;
}

// Sharpening in doubles: the picture plus amount times its difference from
// OpenCV's Gaussian with the edges repeated, on linear premultiplied RGBA.
QImage sharpenedReference(const QImage &in, double sigma, double amount) {
  // Same conversion as opencvReference but without growing the plane. Replicated edges keep border
  // pixels from fading, so the result keeps the input's size.
  const int reach = int(std::ceil(3 * sigma));
  cv::Mat plane(in.height(), in.width(), CV_64FC4);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      const QRgb p = qUnpremultiply(in.pixel(x, y));
      const double a = qAlpha(p) / 255.0;
      plane.at<cv::Vec4d>(y, x) =
          cv::Vec4d(srgbToLinear(qRed(p) / 255.0) * a, srgbToLinear(qGreen(p) / 255.0) * a,
                    srgbToLinear(qBlue(p) / 255.0) * a, a);
    }
  cv::Mat blurred;
  cv::GaussianBlur(plane, blurred, cv::Size(2 * reach + 1, 2 * reach + 1), sigma, sigma,
                   cv::BORDER_REPLICATE);
  QImage out(in.size(), QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // Sharpening adds amount times the detail (the pixel minus its blur) to every channel, alpha
      // included.
      const cv::Vec4d v = plane.at<cv::Vec4d>(y, x) +
                          amount * (plane.at<cv::Vec4d>(y, x) - blurred.at<cv::Vec4d>(y, x));
      // Alpha is clamped before dividing, and linearToSrgb clamps the unpremultiplied colour, so
      // overshoot saturates at 0 or 255.
      const double a = std::clamp(v[3], 0.0, 1.0);
      auto enc = [a](double c) { return a > 0 ? int(std::lround(linearToSrgb(c / a) * 255)) : 0; };
      out.setPixel(x, y, qRgba(enc(v[0]), enc(v[1]), enc(v[2]), int(std::lround(a * 255))));
    }
  return out;
}

// b must be at least as large as a, since only a's size is walked. Both are premultiplied before
// comparing, and the largest channel difference is returned.
int maxDifference(const QImage &a, const QImage &b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      // Compared premultiplied, as stored.
      const QRgb p = qPremultiply(a.pixel(x, y)), q = qPremultiply(b.pixel(x, y));
      // Only the first pixel whose red differs by more than one is reported; after it, worst
      // exceeds 1 and the condition fails.
      if (std::abs(qRed(p) - qRed(q)) > 1 && worst <= 1)
        ADD_FAILURE() << x << "," << y << " " << std::hex << p << " " << q;
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

} // namespace

TEST(GaussianBlur, WhiteSquareFadesToTransparentAndGrows) {
  const FilterImage out =
      GaussianBlur::apply(Image(test::filled(40, 40, qRgb(255, 255, 255))), 2.0);
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(GaussianBlur::margin(2.0), 6);
  // margin(2.0) is ceil(3 × 2) = 6, so the result reaches 6 pixels past each side, with a 52 × 52
  // image at origin (−6, −6).
  EXPECT_EQ(out.extent(), QRect(-6, -6, 52, 52));
  const QImage &px = out.image().qimage();
  // Adds the margin to turn picture coordinates into image coordinates.
  auto at = [&](int x, int y) { return px.pixel(x + 6, y + 6); };
  // Alpha of a blurred opaque square: edge midpoint 0.5998, corner 0.3598,
  // one pixel outside the edge 0.4003, six outside 0.0027.
  EXPECT_NEAR(qAlpha(at(0, 20)), 0.5998 * 255, 1);
  EXPECT_NEAR(qAlpha(at(0, 0)), 0.3598 * 255, 1);
  EXPECT_NEAR(qAlpha(at(-1, 20)), 0.4003 * 255, 1);
  EXPECT_LE(qAlpha(at(-6, 20)), 1);
  // The centre is 20 pixels from every edge, beyond reach 6, so it stays fully opaque.
  EXPECT_EQ(qAlpha(at(20, 20)), 255);
  // The colour stays white: premultiplied colour equals alpha.
  EXPECT_EQ(qRed(at(0, 0)), qAlpha(at(0, 0)));
}

TEST(GaussianBlur, MatchesOpenCvOnLinearPremultipliedPixels) {
  QImage translucent = test::makeTestPhoto(61, 47);
  for (int y = 0; y < translucent.height(); ++y)
    for (int x = 0; x < translucent.width(); ++x) {
      const QRgb p = translucent.pixel(x, y);
      // Alpha ramps from 0 at x = 0 to 255 at x = 60, so the blur mixes transparent and opaque
      // pixels.
      translucent.setPixel(x, y, qPremultiply(qRgba(qRed(p), qGreen(p), qBlue(p), (x * 255) / 60)));
    }
  // A black field with a light band over x 20 to 39 gives two sharp steps.
  QImage grey = test::filled(50, 30, qRgb(0, 0, 0));
  for (int y = 0; y < 30; ++y)
    for (int x = 20; x < 40; ++x)
      grey.setPixel(x, y, qRgb(230, 230, 230));
  struct Case {
    const char *name;
    QImage image;
    double sigma;
  };
  for (const Case &c :
       {Case{"photo", test::makeTestPhoto(64, 48), 2.5}, Case{"translucent", translucent, 1.5},
        Case{"grey", grey, 4.0}, Case{"wide sigma", test::makeTestPhoto(30, 20), 11.1}}) {
    const FilterImage out = GaussianBlur::apply(Image(c.image), c.sigma);
    const QImage ours = out.image().qimage().convertToFormat(QImage::Format_ARGB32);
    const QImage reference = opencvReference(c.image, c.sigma);
    ASSERT_EQ(ours.size(), reference.size()) << c.name;
    EXPECT_LE(maxDifference(ours, reference), 1) << c.name;
  }
}

TEST(UnsharpMask, MatchesAnExactReferenceOnLinearPremultipliedPixels) {
  QImage translucent = test::makeTestPhoto(61, 23);
  for (int y = 0; y < translucent.height(); ++y)
    for (int x = 0; x < translucent.width(); ++x) {
      const QRgb p = translucent.pixel(x, y);
      // Alpha rises by 3 per column from 40, reaching 220 at x = 60.
      translucent.setPixel(x, y, qPremultiply(qRgba(qRed(p), qGreen(p), qBlue(p), 40 + 3 * x)));
    }
  // The round trip through Grayscale8 makes all three colour channels equal.
  QImage grey = test::makeTestPhoto(53, 19).convertToFormat(QImage::Format_Grayscale8);
  grey = grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  struct Case {
    const char *name;
    QImage image;
    double sigma, amount;
  };
  for (const Case &c : {Case{"photo", test::makeTestPhoto(67, 29), 2.5, 0.5},
                        Case{"photo, wide", test::makeTestPhoto(45, 31), 7.0, 1.0},
                        Case{"translucent", translucent, 1.5, 0.8}, Case{"grey", grey, 3.0, 0.5}}) {
    const QImage ours = UnsharpMaskFilter::apply(Image(c.image), c.sigma, c.amount)
                            .qimage()
                            .convertToFormat(QImage::Format_ARGB32);
    EXPECT_LE(maxDifference(ours, sharpenedReference(c.image, c.sigma, c.amount)), 1) << c.name;
  }
}

TEST(GaussianBlur, ClampedBlurKeepsFlatAreasAndSize) {
  const Image flat(test::filled(33, 21, qRgb(90, 140, 200)));
  // Unlike apply, applyClamped keeps the 33 × 21 size and does not fade the corners, so a flat
  // colour stays exactly flat.
  const Image out = GaussianBlur::applyClamped(flat, 3.0);
  ASSERT_EQ(out.sizePx(), QSize(33, 21));
  for (QPoint p : {QPoint(0, 0), QPoint(32, 20), QPoint(16, 10)})
    EXPECT_EQ(out.qimage().pixel(p), qRgb(90, 140, 200));
  // σ 0 returns the input unchanged.
  EXPECT_EQ(GaussianBlur::apply(flat, 0).image().qimage(), flat.qimage());
}

TEST(Smoothstep, ThresholdsBetweenTheEdges) {
  struct Case {
    float x, expected;
  };
  // Worked example with edges 0.3 and 0.5: x = 0.35 gives t = 0.25 and 3t² − 2t³ = 5/32. At or
  // below the lower edge the result is 0; at or above the upper edge it is 1.
  for (const Case c : {Case{0.4f, 0.5f},
                       {0.35f, 5.f / 32},
                       {0.45f, 27.f / 32},
                       {0.3f, 0.f},
                       {0.1f, 0.f},
                       {0.5f, 1.f},
                       {0.9f, 1.f}})
    EXPECT_NEAR(Smoothstep::value(0.3f, 0.5f, c.x), c.expected, 1e-6) << c.x;
}

TEST(Smoothstep, GreyFromRedIsOpaqueGrey) {
  QImage in(3, 1, QImage::Format_ARGB32_Premultiplied);
  in.setPixel(0, 0, qRgb(102, 0, 0)); // 0.4 encoded
  in.setPixel(1, 0, qPremultiply(qRgba(255, 255, 255, 0)));
  in.setPixel(2, 0, qRgb(255, 10, 10));
  const FilterImage encoded =
      Smoothstep::greyFromRed(FilterImage(Image(in), QPoint(-2, -2)), 0.3f, 0.5f, false);
  // The origin (−2, −2) passes through to the result unchanged.
  EXPECT_EQ(encoded.origin(), QPoint(-2, -2));
  const QImage &out = encoded.image().qimage();
  // Red 102 (0.4) is halfway between the edges, giving 0.5 and grey 128. The transparent pixel has
  // red 0 and comes out opaque black. Red 255 is past the upper edge and comes out white.
  EXPECT_EQ(out.pixel(0, 0), qRgb(128, 128, 128));
  EXPECT_EQ(out.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(out.pixel(2, 0), qRgb(255, 255, 255));
  // In linear light 0.4 encoded is 0.133 linear: below the lower edge.
  const QImage linear =
      Smoothstep::greyFromRed(FilterImage(Image(in)), 0.3f, 0.5f, true).image().qimage();
  EXPECT_EQ(linear.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(linear.pixel(2, 0), qRgb(255, 255, 255));
}

namespace {

// The exact truncated Gaussian over a padded plane, in doubles: the valid
// part, like blurPadded's result.
cv::Mat exactBlurPadded(const cv::Mat &padded, double sigma) {
  // Direct separable convolution in doubles with the normalised kernel of 2 × reach + 1 taps,
  // across rows first and then down columns. Each pass drops reach pixels from both ends, leaving
  // only the valid part. padded must be CV_32F with interleaved channels, where a step of t × cn
  // moves one pixel.
  const int reach = GaussianBlur::margin(sigma), cn = padded.channels();
  const cv::Mat k = cv::getGaussianKernel(2 * reach + 1, sigma, CV_64F);
  cv::Mat across(padded.rows, padded.cols - 2 * reach, CV_64FC(cn));
  for (int y = 0; y < across.rows; ++y)
    for (int i = 0; i < across.cols * cn; ++i) {
      double sum = 0;
      for (int t = 0; t <= 2 * reach; ++t)
        sum += k.at<double>(t) * padded.ptr<float>(y)[i + t * cn];
      across.ptr<double>(y)[i] = sum;
    }
  cv::Mat out(padded.rows - 2 * reach, across.cols, CV_64FC(cn));
  for (int y = 0; y < out.rows; ++y)
    for (int i = 0; i < out.cols * cn; ++i) {
      double sum = 0;
      for (int t = 0; t <= 2 * reach; ++t)
        sum += k.at<double>(t) * across.ptr<double>(y + t)[i];
      out.ptr<double>(y)[i] = sum;
    }
  return out;
}

} // namespace

TEST(SlidingGaussian, StaysWithinHalfTheErrorBoundPerPass) {
  // Long sequences of noise bands between black, whole vectors of lanes and a
  // tail side by side, for kernels summed directly and sliding ones up to
  // sigma 100, from before the sequence and from its middle.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> level(0.f, 1.f);
  constexpr int kRows = 3000, kLanes = 19;
  std::vector<float> input(size_t(kRows) * kLanes);
  for (int n = 0; n < kRows; ++n)
    for (int i = 0; i < kLanes; ++i)
      input[size_t(n * kLanes + i)] = (n / (40 + 30 * (i % 3))) % 2 ? level(random) : 0.f;
  for (const double sigma : {1.0, 2.5, 3.0, 10.0, 37.0, 100.0}) {
    const SlidingGaussian kernel(sigma);
    const int reach = kernel.reach();
    // Starting at −reach, the first outputs overlap rows before the sequence; starting at 1234,
    // the kernel must warm up in the middle of the data.
    for (const int first : {-reach, 1234}) {
      double worst = 0;
      kernel.run(
          [&](int n) { return n >= 0 && n < kRows ? input.data() + size_t(n) * kLanes : nullptr; },
          kLanes, first, kRows + reach,
          [&](int n, const float *out) {
            for (int i = 0; i < kLanes; ++i) {
              double exact = 0;
              // The reference uses the kernel's own weights, so only the error of sliding is
              // measured, not that of the weights.
              for (int x = -reach; x <= reach; ++x)
                if (n + x >= 0 && n + x < kRows)
                  exact +=
                      kernel.weights()[size_t(x + reach)] * input[size_t((n + x) * kLanes + i)];
              worst = std::max(worst, std::abs(out[i] - exact));
            }
          });
      // Half the bound per pass leaves room for the horizontal and vertical passes together within
      // kErrorBound, as the next test checks.
      EXPECT_LE(worst, SlidingGaussian::kErrorBound / 2) << "sigma " << sigma << " from " << first;
    }
  }
}

TEST(GaussianBlur, StaysWithinItsErrorBoundOfTheExactGaussian) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> level(0.f, 1.f);
  for (const double sigma : {2.0, 3.0, 12.0}) {
    const int reach = GaussianBlur::margin(sigma);
    // A wide and a tall plane, so both passes run over long lines.
    for (const cv::Size valid : {cv::Size(300, 9), cv::Size(9, 300)}) {
      for (const int cn : {1, 3, 4}) {
        cv::Mat padded(valid.height + 2 * reach, valid.width + 2 * reach, CV_32FC(cn));
        for (int y = 0; y < padded.rows; ++y)
          for (int i = 0; i < padded.cols * cn; ++i)
            padded.ptr<float>(y)[i] = (i / cn / 23 + y / 19) % 2 ? level(random) : 0.f;
        cv::Mat blurred, ours;
        GaussianBlur::blurPadded(padded, sigma, blurred);
        blurred.convertTo(ours, CV_64F);
        // Largest absolute difference over all pixels and channels.
        const double worst = cv::norm(ours, exactBlurPadded(padded, sigma), cv::NORM_INF);
        EXPECT_LE(worst, SlidingGaussian::kErrorBound)
            << "sigma " << sigma << ", " << valid.width << " x " << valid.height << ", " << cn;
      }
    }
  }
}
TEST(GaussianBlur, CostsTheSameStepsForAnyRadius) {
  // The sliding sums visit every row once plus the warm-up of one reach:
  // the work does not grow with the kernel.
  for (const double sigma : {3.0, 30.0, 90.0}) {
    const SlidingGaussian kernel(sigma);
    int rowsRead = 0, rowsOut = 0;
    const std::vector<float> row(4, 1.f);
    kernel.run(
        [&](int) {
          ++rowsRead;
          return row.data();
        },
        4, 0, 1000,
        [&](int, const float *v) {
          ++rowsOut;
          // Every row is all ones, so each output must be 1 within the error bound.
          EXPECT_NEAR(v[0], 1.f, SlidingGaussian::kErrorBound);
        });
    // Running from 0 to 1000 gives exactly 1000 outputs, one per row, so the end is exclusive.
    EXPECT_EQ(rowsOut, 1000);
    // The bound allows up to four requests for each output row plus two reaches of warm-up; reach
    // grows with σ but only adds to the count, it never multiplies the work per row.
    EXPECT_LE(rowsRead, 4 * (1000 + 2 * kernel.reach() + 2)) << sigma;
  }
}
