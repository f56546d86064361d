// Finding people: photos with a person give a cut-out of the photo's size,
// photos without one (objects, animals, landscapes, a night sky) do not.
// The sample photos and backgrounds are the app's own freely licensed
// assets; groups and far-off people are laid out from them in code.

#include "pixels/PersonCutout.h"
#include "pixels/MaskRefinement.h"
#include "pixels/PersonDetector.h"
#include "services/Assets.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <random>

using namespace parvello;

namespace {

QImage asset(const char *name) {
  return Image::fromFile(Assets::path(QString::fromLatin1(name))).qimage();
}

// Three portraits side by side on a wall, small in the picture.
QImage group() {
  QImage picture(768, 1024, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(136, 153, 170));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  int x = 0;
  for (const char *name : {"model1", "model2", "model6"}) {
    painter.drawImage(QRect(x, 400, 256, 341), asset(name));
    x += 256;
  }
  return picture;
}

// A person far off in a landscape: a quarter of its height.
QImage farOff() {
  QImage picture = asset("bg8").scaled(768, 1024, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter(&picture).drawImage(QRect(420, 560, 192, 256), asset("model1"));
  return picture;
}

// Stars over a dark sky and a black horizon.
QImage nightSky() {
  QImage picture(600, 800, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 600; ++x)
      picture.setPixel(x, y, y > 640 ? qRgb(4, 5, 8) : qRgb(8, 12, 30 + y / 40));
  std::mt19937 random(7);
  std::uniform_int_distribution<int> across(0, 599), down(0, 630), bright(120, 255);
  for (int i = 0; i < 400; ++i) {
    const int v = bright(random);
    picture.setPixel(across(random), down(random), qRgb(v, v, v));
  }
  return picture;
}

PersonCutout::Result cutOut(const QImage &photo) {
  return PersonCutout::cutOutPerson(Image(photo, 1.0), Assets::segmentationModelPath(),
                                    Assets::detectorFolder());
}

double opaqueShare(const QImage &cut) {
  long opaque = 0;
  for (int y = 0; y < cut.height(); ++y)
    for (int x = 0; x < cut.width(); ++x)
      opaque += qAlpha(cut.pixel(x, y)) > 128;
  return double(opaque) / (double(cut.width()) * cut.height());
}

} // namespace

TEST(PersonCutout, FindsPeopleAndCutsThemOutAtThePhotosSize) {
  struct Case {
    const char *what;
    std::function<QImage()> photo;
    double minShare, maxShare;
  };
  const Case cases[] = {
      {"portrait", [] { return asset("model1"); }, 0.3, 0.8},
      {"portrait with glasses and a cap", [] { return asset("model2"); }, 0.3, 0.9},
      {"seen from the side", [] { return asset("model6"); }, 0.2, 0.6},
      {"seen from the other side", [] { return asset("model6").mirrored(true, false); }, 0.2, 0.6},
      {"group", group, 0.1, 0.6},
      {"far off", farOff, 0.01, 0.2},
  };
  for (const Case &c : cases) {
    const QImage photo = c.photo();
    ASSERT_FALSE(photo.isNull()) << c.what;
    const PersonCutout::Result result = cutOut(photo);
    ASSERT_EQ(result.outcome, PersonCutout::Outcome::Person) << c.what;
    ASSERT_EQ(result.cut.sizePx(), photo.size()) << c.what;
    const double share = opaqueShare(result.cut.qimage());
    EXPECT_GE(share, c.minShare) << c.what;
    EXPECT_LE(share, c.maxShare) << c.what;
  }
  // The portrait's face is kept whole, the wall beside it is not.
  const QImage portrait = cutOut(asset("model1")).cut.qimage();
  EXPECT_EQ(qAlpha(portrait.pixel(220, 110)), 255);
  EXPECT_EQ(qAlpha(portrait.pixel(330, 40)), 0);
}

TEST(PersonCutout, FindsNoPersonWhereThereIsNone) {
  struct Case {
    const char *what;
    std::function<QImage()> photo;
  };
  const Case cases[] = {
      {"coffee cup", [] { return asset("model4"); }},
      {"cat", [] { return asset("model5"); }},
      {"dogs at a window", [] { return asset("model3"); }},
      {"mountains", [] { return asset("bg2"); }},
      {"boats on a lake", [] { return asset("bg3"); }},
      {"autumn leaf", [] { return asset("bg7"); }},
      {"paint brushes", [] { return asset("bg14"); }},
      {"cups", [] { return asset("bg13"); }},
      {"a room", [] { return asset("bg18"); }},
      {"night sky", nightSky},
  };
  for (const Case &c : cases) {
    const QImage photo = c.photo();
    ASSERT_FALSE(photo.isNull()) << c.what;
    const PersonCutout::Result result = cutOut(photo);
    EXPECT_EQ(result.outcome, PersonCutout::Outcome::NoPerson) << c.what;
    EXPECT_TRUE(result.cut.isNull()) << c.what;
  }
}

TEST(PersonCutout, FailsWithoutTheNetworkOrTheDetectors) {
  const QTemporaryDir empty;
  const Image photo(asset("model1"));
  EXPECT_EQ(
      PersonCutout::cutOutPerson(photo, Assets::segmentationModelPath(), empty.path()).outcome,
      PersonCutout::Outcome::Failed);
  EXPECT_EQ(
      PersonCutout::cutOutPerson(photo, empty.filePath("Deeplab.onnx"), Assets::detectorFolder())
          .outcome,
      PersonCutout::Outcome::Failed);
  EXPECT_FALSE(PersonDetector(empty.path()).isUsable());
  EXPECT_TRUE(PersonDetector(Assets::detectorFolder()).isUsable());
}

namespace {

// A dark head and shoulders with wisps of hair on a light wall, and its
// exact coverage.
struct Figure {
  QImage photo;
  cv::Mat truth; // 0 or 1 per pixel
};

Figure figure(QSize size) {
  Figure f{QImage(size, QImage::Format_ARGB32_Premultiplied),
           cv::Mat(size.height(), size.width(), CV_32F)};
  const double w = size.width(), h = size.height();
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const double u = (x + 0.5) / w, v = (y + 0.5) / w;
      const double head = std::hypot((u - 0.5) / 0.22, (v - 0.5) / 0.28);
      // Wisps: the head's outline waves with a fine period.
      const double angle = std::atan2(v - 0.5, u - 0.5);
      const bool inHead = head < 1.0 + 0.08 * std::sin(angle * 60.0);
      const bool inBody = v > 0.85 && std::abs(u - 0.5) < 0.15 + (v - 0.85) * 0.9;
      const bool person = inHead || inBody;
      f.truth.at<float>(y, x) = person ? 1.f : 0.f;
      const int shade = int(12 * std::sin(x * 0.7) * std::sin(y * 0.5));
      f.photo.setPixel(x, y,
                       person ? qRgb(60 + shade, 45 + shade, 40 + shade)
                              : qRgb(215 + shade, 220 + shade, 225 + shade));
    }
  (void)h;
  return f;
}

// The network's view: the true coverage on a 64 × 64 grid, hard.
Image coarse(const cv::Mat &truth) {
  cv::Mat small;
  cv::resize(truth, small, cv::Size(64, 64), 0, 0, cv::INTER_AREA);
  QImage mask(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      mask.setPixel(x, y, small.at<float>(y, x) >= 0.5f ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  return Image(mask);
}

double meanError(const Image &mask, const cv::Mat &truth) {
  double sum = 0;
  for (int y = 0; y < truth.rows; ++y)
    for (int x = 0; x < truth.cols; ++x)
      sum += std::abs(qRed(mask.qimage().pixel(x, y)) / 255.0 - truth.at<float>(y, x));
  return sum / double(truth.total());
}

} // namespace

TEST(MaskRefinement, FollowsThePhotosEdgesAtFullSize) {
  // A network-sized mask enlarged plainly (bilinear, OpenCV) misses the
  // wisps and blurs the outline; the refined mask follows the photo.
  for (const QSize size : {QSize(600, 800), QSize(1512, 2016)}) {
    const Figure f = figure(size);
    const Image hard = coarse(f.truth);
    const Image refined = MaskRefinement::refinedMask(Image(f.photo, 2.0), hard);
    ASSERT_EQ(refined.sizePx(), size);
    EXPECT_EQ(refined.scale(), 2.0);
    cv::Mat plain(64, 64, CV_32F), enlarged;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        plain.at<float>(y, x) = qRed(hard.qimage().pixel(x, y)) / 255.f;
    cv::resize(plain, enlarged, cv::Size(size.width(), size.height()), 0, 0, cv::INTER_LINEAR);
    QImage plainMask(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const int m = int(std::lround(enlarged.at<float>(y, x) * 255));
        plainMask.setPixel(x, y, qRgb(m, m, m));
      }
    const double plainError = meanError(Image(plainMask), f.truth);
    const double refinedError = meanError(refined, f.truth);
    EXPECT_LT(refinedError, 0.5 * plainError) << size.width();
  }
}
