#include "pixels/SkinSmoothingFilter.h"
#include "pixels/SkinLikelihood.h"

#include "PortraitScene.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace parvello;

namespace {

cv::Mat wrap(const QImage &image) {
  return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.constBits()),
                 size_t(image.bytesPerLine()));
}

QImage smoothed(const QImage &picture, float factor = 0.5f) {
  SkinSmoothingFilter filter;
  filter.setDistanceNormalizationFactor(factor);
  return filter.apply(Image(picture)).qimage();
}

int region(const QImage &regions, int x, int y) {
  return regions.constScanLine(y)[x];
}

// Detail as the energy of OpenCV's 3 × 3 Laplacian of the luma, summed over
// the pixels whose region byte is `which`.
double laplacianEnergy(const QImage &picture, const QImage &regions, int which) {
  cv::Mat grey, laplacian;
  cv::cvtColor(wrap(picture), grey, cv::COLOR_BGRA2GRAY);
  cv::Laplacian(grey, laplacian, CV_32F, 1);
  double energy = 0;
  for (int y = 1; y < picture.height() - 1; ++y)
    for (int x = 1; x < picture.width() - 1; ++x)
      if (regions.constScanLine(y)[x] == which)
        energy += double(laplacian.at<float>(y, x)) * laplacian.at<float>(y, x);
  return energy;
}

// Mean red, green and blue over a region.
std::array<double, 3> meanColour(const QImage &picture, const QImage &regions, int which) {
  std::array<double, 3> sum{};
  long count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (regions.constScanLine(y)[x] == which) {
        const QRgb p = picture.pixel(x, y);
        sum[0] += qRed(p);
        sum[1] += qGreen(p);
        sum[2] += qBlue(p);
        ++count;
      }
  for (double &s : sum)
    s /= double(std::max(1L, count));
  return sum;
}

int largestDifference(const QImage &a, const QImage &b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

// The power of the luma at every spatial frequency along rows and along
// columns, averaged over the lines (OpenCV's DFT).
std::vector<double> linePower(const QImage &picture, bool alongRows) {
  cv::Mat grey;
  cv::cvtColor(wrap(picture), grey, cv::COLOR_BGRA2GRAY);
  grey.convertTo(grey, CV_32F);
  if (!alongRows)
    grey = grey.t();
  cv::Mat spectrum;
  cv::dft(grey, spectrum, cv::DFT_ROWS | cv::DFT_COMPLEX_OUTPUT);
  std::vector<double> power(size_t(grey.cols / 2 + 1), 0.0);
  for (int y = 0; y < spectrum.rows; ++y)
    for (size_t f = 0; f < power.size(); ++f) {
      const cv::Vec2f c = spectrum.at<cv::Vec2f>(y, int(f));
      power[f] += double(c[0]) * c[0] + double(c[1]) * c[1];
    }
  return power;
}

} // namespace

TEST(SkinSmoothingFilter, SmoothsSkinAndKeepsTheRestOfAPortraitSharp) {
  const QSize size(480, 640);
  const QImage photo = test::portraitScene(size), regions = test::portraitRegions(size);
  const QImage out = smoothed(photo);
  const double onSkin = laplacianEnergy(out, regions, 1) / laplacianEnergy(photo, regions, 1);
  const double elsewhere = laplacianEnergy(out, regions, 2) / laplacianEnergy(photo, regions, 2);
  EXPECT_GE(onSkin, 0.05);
  EXPECT_LE(onSkin, 0.60);
  EXPECT_GE(elsewhere, 0.75);
  // Skin keeps its colour.
  const auto before = meanColour(photo, regions, 1), after = meanColour(out, regions, 1);
  for (size_t c = 0; c < 3; ++c)
    EXPECT_NEAR(after[c], before[c], 2.0) << "channel " << c;
  // No halo: beside the skin, what is not skin stays as it was.
  double change = 0;
  long count = 0;
  int worst = 0;
  for (int y = 1; y < size.height() - 1; ++y)
    for (int x = 1; x < size.width() - 1; ++x) {
      if (region(regions, x, y) != 2)
        continue;
      bool besideMargin = false;
      for (int d = -1; d <= 1; d += 2)
        besideMargin |= region(regions, x + d, y) == 0 || region(regions, x, y + d) == 0;
      if (!besideMargin)
        continue;
      const QRgb p = photo.pixel(x, y), q = out.pixel(x, y);
      const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
      worst = std::max(worst, difference);
      change += difference;
      ++count;
    }
  ASSERT_GT(count, 500);
  EXPECT_LE(change / double(count), 1.0);
  EXPECT_LE(worst, 12);
}

TEST(SkinSmoothingFilter, StrengthRisesWithTheFactorAndZeroLeavesThePicture) {
  const QSize size(300, 400);
  const QImage photo = test::portraitScene(size), regions = test::portraitRegions(size);
  EXPECT_EQ(smoothed(photo, 0.f), photo);
  double previous = laplacianEnergy(photo, regions, 1);
  for (const float factor : {0.25f, 0.5f, 1.f}) {
    const double energy = laplacianEnergy(smoothed(photo, factor), regions, 1);
    EXPECT_LT(energy, previous) << factor;
    previous = energy;
  }
}

TEST(SkinSmoothingFilter, LeavesNoGridAndNoChangeWithoutSkin) {
  const QSize size(360, 480);
  // A wall of skin colour may be smoothed, but no spatial frequency may gain
  // energy: a grid of samples or blocks would add its own.
  const QImage wall = test::skinColouredWall(size);
  const QImage smoothWall = smoothed(wall);
  for (const bool alongRows : {true, false}) {
    const std::vector<double> before = linePower(wall, alongRows),
                              after = linePower(smoothWall, alongRows);
    for (size_t f = 8; f < before.size(); ++f)
      EXPECT_LE(after[f], before[f] * 1.05) << (alongRows ? "rows" : "columns") << " at " << f;
  }
  // A picture without skin comes out within 2 levels.
  const QImage outdoors = test::sceneWithoutSkin(size);
  EXPECT_LE(largestDifference(smoothed(outdoors), outdoors), 2);
}

TEST(SkinSmoothingFilter, APreviewAndAFullSizeCaptureLookAlike) {
  // The same scene as a 12-megapixel capture and as the camera's 480 × 640
  // preview of it; the capture smoothed and then reduced must look like the
  // smoothed preview.
  const QImage capture = test::portraitScene(QSize(3024, 4032));
  const QSize previewSize(480, 640);
  cv::Mat reducedScene, reducedResult;
  cv::resize(wrap(capture), reducedScene, cv::Size(480, 640), 0, 0, cv::INTER_AREA);
  const QImage preview = QImage(reducedScene.data, 480, 640, int(reducedScene.step),
                                QImage::Format_ARGB32_Premultiplied)
                             .copy();
  cv::resize(wrap(smoothed(capture)), reducedResult, cv::Size(480, 640), 0, 0, cv::INTER_AREA);
  const QImage captureReduced = QImage(reducedResult.data, 480, 640, int(reducedResult.step),
                                       QImage::Format_ARGB32_Premultiplied)
                                    .copy();
  const QImage previewSmoothed = smoothed(preview);
  const QImage regions = test::portraitRegions(previewSize);
  auto meanDifference = [&](const QImage &a, const QImage &b) {
    double sum = 0;
    long count = 0;
    for (int y = 0; y < previewSize.height(); ++y)
      for (int x = 0; x < previewSize.width(); ++x)
        if (region(regions, x, y) == 1) {
          const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
          sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                 std::abs(qBlue(p) - qBlue(q));
          count += 3;
        }
    return sum / double(count);
  };
  const double apart = meanDifference(previewSmoothed, captureReduced);
  const double smoothing = meanDifference(previewSmoothed, preview);
  EXPECT_LT(apart, 1.0);
  EXPECT_GT(smoothing, 4 * apart);
  // Detail on skin falls alike.
  const double previewRatio =
      laplacianEnergy(previewSmoothed, regions, 1) / laplacianEnergy(preview, regions, 1);
  const double captureRatio =
      laplacianEnergy(captureReduced, regions, 1) / laplacianEnergy(preview, regions, 1);
  EXPECT_NEAR(captureRatio, previewRatio, 0.1);
}

TEST(SkinSmoothingFilter, KeepsAlphaAndStaysPremultiplied) {
  QImage image = test::portraitScene(QSize(90, 120));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x) {
      const QRgb p = image.pixel(x, y);
      image.setPixel(x, y, qPremultiply(qRgba(qRed(p), qGreen(p), qBlue(p), 40 + x)));
    }
  const QImage out = SkinSmoothingFilter().apply(Image(image, 3.0)).qimage();
  ASSERT_EQ(out.size(), image.size());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = out.pixel(x, y);
      ASSERT_EQ(qAlpha(p), qAlpha(image.pixel(x, y)));
      ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p));
    }
  EXPECT_TRUE(SkinSmoothingFilter().apply(Image()).isNull());
}

namespace {

// The documented filter written out with OpenCV: the reduced copy by area,
// a guided filter per channel with normalised box windows (edges
// replicated), the fits weighted by the skin likelihood (none where a
// window varies far more than skin texture does), enlarged
// bilinearly and applied to every pixel. For pictures whose sides are whole
// multiples of the reduction.
QImage referenceSmoothing(const QImage &in, float factor) {
  const int shortSide = std::min(in.width(), in.height());
  const int block = std::clamp(shortSide / SkinSmoothingFilter::kWorkingShortSide, 1, 16);
  const int radius = std::max(1, int(std::lround(shortSide / 60.0 / block)));
  const double eps = (0.2 * factor) * (0.2 * factor);
  cv::Mat reduced;
  cv::resize(wrap(in), reduced, cv::Size(in.width() / block, in.height() / block), 0, 0,
             cv::INTER_AREA);
  cv::Mat colour;
  reduced.convertTo(colour, CV_32FC4, 1 / 255.0);
  auto box = [radius](const cv::Mat &m) {
    cv::Mat out;
    cv::boxFilter(m, out, -1, cv::Size(2 * radius + 1, 2 * radius + 1), cv::Point(-1, -1), true,
                  cv::BORDER_REPLICATE);
    return out;
  };
  std::vector<cv::Mat> channels;
  cv::split(colour, channels);
  // The skin likelihood of each window's mean colour (opaque pictures).
  const cv::Mat meanColour = box(colour);
  cv::Mat skin(reduced.size(), CV_32F);
  for (int y = 0; y < reduced.rows; ++y)
    for (int x = 0; x < reduced.cols; ++x) {
      const cv::Vec4f m = meanColour.at<cv::Vec4f>(y, x);
      skin.at<float>(y, x) = SkinLikelihood::smooth(255 * m[2], 255 * m[1], 255 * m[0]);
    }
  std::vector<cv::Mat> as(3), bs(3);
  cv::Mat largestVariance = cv::Mat::zeros(reduced.size(), CV_32F);
  for (int c = 0; c < 3; ++c) {
    const cv::Mat mean = box(channels[size_t(c)]);
    const cv::Mat variance = box(channels[size_t(c)].mul(channels[size_t(c)])) - mean.mul(mean);
    largestVariance = cv::max(largestVariance, variance);
    as[size_t(c)] = variance / (variance + eps);
    bs[size_t(c)] = mean - as[size_t(c)].mul(mean);
  }
  // Windows whose standard deviation passes 0.6 … 1 × the strength's
  // variation hold features, not skin texture: no smoothing there.
  for (int y = 0; y < reduced.rows; ++y)
    for (int x = 0; x < reduced.cols; ++x) {
      const double deviation = std::sqrt(double(largestVariance.at<float>(y, x)) / eps);
      const double t = std::clamp((deviation * deviation - 0.36) / (1.0 - 0.36), 0.0, 1.0);
      skin.at<float>(y, x) *= float(1.0 - t * t * (3.0 - 2.0 * t));
    }
  std::vector<cv::Mat> gains(4), offsets(4);
  for (int c = 0; c < 3; ++c) {
    gains[size_t(c)] = 1 + skin.mul(box(as[size_t(c)]) - 1);
    offsets[size_t(c)] = 255 * skin.mul(box(bs[size_t(c)]));
  }
  gains[3] = cv::Mat::ones(reduced.size(), CV_32F);
  offsets[3] = cv::Mat::zeros(reduced.size(), CV_32F);
  cv::Mat gain, offset, wideGain, wideOffset;
  cv::merge(gains, gain);
  cv::merge(offsets, offset);
  cv::resize(gain, wideGain, cv::Size(in.width(), in.height()), 0, 0, cv::INTER_LINEAR);
  cv::resize(offset, wideOffset, cv::Size(in.width(), in.height()), 0, 0, cv::INTER_LINEAR);
  cv::Mat pixels;
  wrap(in).convertTo(pixels, CV_32FC4);
  cv::Mat result = pixels.mul(wideGain) + wideOffset;
  cv::Mat bytes;
  result.convertTo(bytes, CV_8UC4);
  return QImage(bytes.data, bytes.cols, bytes.rows, int(bytes.step),
                QImage::Format_ARGB32_Premultiplied)
      .copy();
}

} // namespace

TEST(SkinSmoothingFilter, MatchesTheFilterWrittenOutWithOpenCV) {
  // Sides that are whole multiples of the reduction, with an odd vector
  // tail; a picture reduced by two and one that is not reduced.
  for (const QSize size : {QSize(482, 642), QSize(203, 269)}) {
    const QImage photo = test::portraitScene(size);
    for (const float factor : {0.5f, 1.f}) {
      const QImage out = smoothed(photo, factor);
      EXPECT_LE(largestDifference(out, referenceSmoothing(photo, factor)), 2)
          << size.width() << " " << factor;
    }
  }
}

namespace {

// A face-like picture: skin with fine per-pixel texture, a dark iris with a
// thin brow above it, and a lip band below; feature sizes in proportion to
// the picture's width.
struct FaceFeatures {
  QImage picture;
  int scale;
  QPoint iris;
  int irisRadius, browRow, browHalfHeight, lipTop, lipBottom;
  QRect pores, lips;
};

FaceFeatures faceFeatures(int scale) {
  FaceFeatures f;
  f.scale = scale;
  const int w = 360 * scale, h = 300 * scale;
  f.iris = QPoint(110 * scale, 120 * scale);
  f.irisRadius = 14 * scale;
  f.browRow = 92 * scale;
  f.browHalfHeight = std::max(1, scale);
  f.lipTop = 215 * scale;
  f.lipBottom = 240 * scale;
  f.lips = QRect(120 * scale, f.lipTop, 140 * scale, f.lipBottom - f.lipTop);
  f.pores = QRect(240 * scale, 30 * scale, 90 * scale, 100 * scale);
  f.picture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  uint32_t seed = 12345;
  auto grain = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return int(seed >> 24) % 17 - 8; // -8 … 8 levels
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 222, g = 170, b = 140;
      const int dx = x - f.iris.x(), dy = y - f.iris.y();
      if (dx * dx + dy * dy <= f.irisRadius * f.irisRadius)
        r = 128, g = 86, b = 64;
      else if (std::abs(y - f.browRow) <= f.browHalfHeight && std::abs(dx) <= 30 * scale)
        r = 96, g = 66, b = 50;
      else if (f.lips.contains(x, y))
        r = 192, g = 108, b = 104;
      const int n = grain();
      f.picture.setPixel(
          x, y,
          qRgb(std::clamp(r + n, 0, 255), std::clamp(g + n, 0, 255), std::clamp(b + n, 0, 255)));
    }
  return f;
}

// Mean luma (Rec. 601) over the pixels of `area` for which `inside` holds.
template <typename Inside> double meanLuma(const QImage &picture, QRect area, Inside inside) {
  double sum = 0;
  long count = 0;
  area &= picture.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (inside(x, y)) {
        const QRgb p = picture.pixel(x, y);
        sum += 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
        ++count;
      }
  return sum / double(std::max(1L, count));
}

// Contrast of the iris against the skin around it, of the brow against the
// skin just above and below it, and of the lips' top edge.
std::array<double, 3> featureContrasts(const QImage &picture, const FaceFeatures &f) {
  const int s = f.scale;
  auto ring = [&](double from, double to) {
    return [&f, from, to](int x, int y) {
      const double d = std::hypot(x - f.iris.x(), y - f.iris.y());
      return d >= from && d < to;
    };
  };
  const QRect aroundIris(f.iris.x() - 30 * s, f.iris.y() - 30 * s, 60 * s, 60 * s);
  const double iris =
      meanLuma(picture, aroundIris, ring(0, f.irisRadius - 2 * s)) -
      meanLuma(picture, aroundIris, ring(f.irisRadius + 3 * s, f.irisRadius + 8 * s));
  auto all = [](int, int) { return true; };
  const int browLeft = f.iris.x() - 25 * s, browWidth = 50 * s;
  const double brow =
      meanLuma(picture,
               QRect(browLeft, f.browRow - f.browHalfHeight, browWidth, 2 * f.browHalfHeight + 1),
               all) -
      (meanLuma(picture, QRect(browLeft, f.browRow - 6 * s, browWidth, 2 * s), all) +
       meanLuma(picture, QRect(browLeft, f.browRow + 4 * s, browWidth, 2 * s), all)) /
          2;
  const int lipLeft = f.lips.left() + 20 * s, lipWidth = f.lips.width() - 40 * s;
  const double lip = meanLuma(picture, QRect(lipLeft, f.lipTop, lipWidth, 3 * s), all) -
                     meanLuma(picture, QRect(lipLeft, f.lipTop - 3 * s, lipWidth, 3 * s), all);
  return {iris, brow, lip};
}

} // namespace

TEST(SkinSmoothingFilter, KeepsTheIrisBrowAndLipEdgeWhileSkinTextureGoes) {
  // A preview-sized picture (not reduced) and one reduced by five.
  for (const int scale : {1, 4}) {
    const FaceFeatures face = faceFeatures(scale);
    const QImage out = smoothed(face.picture);
    cv::Mat regions(face.picture.height(), face.picture.width(), CV_8U, cv::Scalar(0));
    regions(cv::Rect(face.pores.x(), face.pores.y(), face.pores.width(), face.pores.height())) = 1;
    const QImage poreRegion(regions.data, regions.cols, regions.rows, int(regions.step),
                            QImage::Format_Grayscale8);
    const double poresKept =
        laplacianEnergy(out, poreRegion, 1) / laplacianEnergy(face.picture, poreRegion, 1);
    EXPECT_LE(poresKept, 0.3) << "scale " << scale;
    const auto before = featureContrasts(face.picture, face), after = featureContrasts(out, face);
    const char *names[] = {"iris", "brow", "lip edge"};
    for (size_t i = 0; i < 3; ++i) {
      // The features are darker than the skin beside them.
      ASSERT_LT(before[i], -20.0) << names[i];
      EXPECT_GE(after[i] / before[i], 0.9) << names[i] << " at scale " << scale;
    }
  }
}

TEST(SkinLikelihood, TellsSkinTonesFromOtherColours) {
  struct Case {
    QRgb colour;
    bool skin;
  };
  const Case cases[] = {
      {qRgb(255, 224, 196), true},  // very light
      {qRgb(234, 188, 160), true},  // light
      {qRgb(198, 140, 104), true},  // medium
      {qRgb(150, 96, 66), true},    // tan
      {qRgb(98, 62, 44), true},     // dark
      {qRgb(128, 128, 128), false}, // grey
      {qRgb(245, 245, 245), false}, // white
      {qRgb(20, 16, 14), false},    // black hair
      {qRgb(90, 140, 220), false},  // sky
      {qRgb(60, 128, 52), false},   // grass
      {qRgb(240, 110, 20), false},  // saturated orange
      {qRgb(200, 20, 40), false},   // strong red
  };
  for (const Case &c : cases) {
    const int likelihood = SkinLikelihood::of(c.colour);
    if (c.skin)
      EXPECT_GE(likelihood, 200) << std::hex << c.colour;
    else
      EXPECT_LE(likelihood, 40) << std::hex << c.colour;
    // The table stands for the exact value within an eighth.
    EXPECT_NEAR(likelihood,
                255 * SkinLikelihood::exact(qRed(c.colour), qGreen(c.colour), qBlue(c.colour)), 32)
        << std::hex << c.colour;
  }
}
