/*
 * Tests the Deeplab segmentation path in Segmentation. It covers how a class-score tensor becomes
 * a black-and-white mask, which outputs are refused, how the input and output name their features,
 * how a photo is stretched into the network's pixel buffer, and full runs against the model file
 * from Assets. The reduction tests build tensors shaped classes × rows × columns by hand and wrap
 * them with outputWith, so they need no model. The DeeplabNetwork tests load the real network and
 * check a fixture photo, flat photos and missing or damaged model files.
 */
#include "pixels/Segmentation.h"
#include "services/Assets.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// Masks are compared against these exact opaque values, so any grey level counts as neither white
// nor black.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

// Wraps a score tensor under the one feature name the reduction reads; the "another name" case
// below shows any other name yields a null mask.
DeeplabOutput outputWith(const cv::Mat &scores) {
  return DeeplabOutput({{QStringLiteral("ResizeBilinear_3__0"), scores}});
}

// Fraction of pixels that are exactly kWhite; width × height is taken in 64 bits so the product
// cannot overflow int.
double whiteShare(const Image &mask) {
  const QImage &img = mask.qimage();
  qint64 white = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      white += img.pixel(x, y) == kWhite;
  return double(white) / (qint64(img.width()) * img.height());
}

// Stops at the first pixel that is neither pure white nor pure black, so any grey edge fails.
bool onlyBlackAndWhite(const Image &mask) {
  const QImage &img = mask.qimage();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != kWhite && img.pixel(x, y) != kBlack)
        return false;
  return true;
}

} // namespace

// Each case is one position: scores for some classes (every other class at
// -1000) and whether the position comes out white.
TEST(DeeplabReduction, TruncatedArgMaxWithTiesToTheLowerClass) {
  struct Case {
    const char *what;
    std::vector<std::pair<int, float>> scores;
    bool white;
  };
  // Worked example: the first case scores class 0 at 2.9 and class 15 at 2.1; both truncate to 2,
  // the tie goes to class 0, and the position is black. The last case truncates 5.5 and 5.9 to 5;
  // class 12 wins the tie over class 20 and comes out white.
  const std::vector<Case> cases = {
      {"(2.9, 2.1) truncate to a tie", {{0, 2.9f}, {15, 2.1f}}, false},
      {"(1.0, 3.7): person wins 3 to 1", {{0, 1.0f}, {15, 3.7f}}, true},
      {"fractions alone never win", {{0, 0.0f}, {15, 0.99f}}, false},
      {"negative fractions truncate to 0", {{0, 0.0f}, {15, -0.9f}}, false},
      {"logit 0 plus one is a person", {{0, 0.0f}, {15, 1.0f}}, true},
      {"cat", {{0, 0.0f}, {8, 4.0f}}, true},
      {"dog", {{0, 0.0f}, {12, 4.0f}}, true},
      {"car", {{0, 0.0f}, {7, 4.0f}}, false},
      {"chair", {{0, 0.0f}, {9, 4.0f}}, false},
      {"a later equal class does not win", {{7, 5.0f}, {15, 5.0f}}, false},
      {"a later equal class does not win", {{12, 5.5f}, {20, 5.9f}}, true},
  };
  // The cases repeat along a row long enough for every vector length.
  constexpr int kRepeats = 5;
  // Eleven cases repeated five times give 55 positions, so each case lands at several offsets
  // along the row.
  const int positions = kRepeats * int(cases.size());
  const int dims[] = {21, 1, positions};
  // Filling with -1000 keeps every unlisted class far below the listed scores, so only the listed
  // classes compete.
  cv::Mat scores(3, dims, CV_32F, cv::Scalar(-1000));
  for (int p = 0; p < positions; ++p)
    for (auto [c, s] : cases[size_t(p) % cases.size()].scores)
      scores.at<float>(c, 0, p) = s;

  DeeplabOutput output = outputWith(scores);
  const Image mask = Segmentation::coarseMaskFromOutput(output);
  ASSERT_FALSE(mask.isNull());
  // The mask is as wide as the column count and as high as the row count, here 55 × 1.
  ASSERT_EQ(mask.sizePx(), QSize(positions, 1));
  for (int p = 0; p < positions; ++p) {
    const Case &c = cases[size_t(p) % cases.size()];
    EXPECT_EQ(mask.qimage().pixel(p, 0), c.white ? kWhite : kBlack) << c.what << " at " << p;
  }
}

TEST(DeeplabReduction, RowsAndColumnsComeFromTheShape) {
  const int dims[] = {3, 2, 4}; // 3 classes, 2 rows, 4 columns
  cv::Mat scores(3, dims, CV_32F, cv::Scalar(0));
  scores.at<float>(2, 1, 3) = 9; // class 2: black, not a foreground class
  DeeplabOutput black = outputWith(scores);
  const Image none = Segmentation::coarseMaskFromOutput(black);
  // The mask size comes from the last two dimensions, 4 columns by 2 rows, whatever the class
  // count.
  ASSERT_EQ(none.sizePx(), QSize(4, 2));
  EXPECT_DOUBLE_EQ(whiteShare(none), 0.0);

  const int wide[] = {16, 2, 4};
  cv::Mat many(3, wide, CV_32F, cv::Scalar(0));
  // Everywhere else all 16 classes score 0, so the tie goes to class 0 and stays black. Only the
  // positions where class 15 or class 8 scores 9 turn white: indices (15, 1, 3) mean x = 3, y = 1.
  many.at<float>(15, 1, 3) = 9;
  many.at<float>(8, 0, 1) = 9;
  DeeplabOutput output = outputWith(many);
  const QImage mask = Segmentation::coarseMaskFromOutput(output).qimage();
  ASSERT_EQ(mask.size(), QSize(4, 2));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(mask.pixel(x, y), (x == 3 && y == 1) || (x == 1 && y == 0) ? kWhite : kBlack)
          << x << "," << y;
}

// Each case must give a null Image: a rank-2 tensor, a batched rank-4 tensor, no features at all,
// and a well-shaped tensor under another name.
TEST(DeeplabReduction, UnusableOutputsGiveNothing) {
  const int flat[] = {21, 16};
  const int batched[] = {1, 21, 4, 4};
  const int square[] = {21, 4, 4};
  struct Case {
    const char *what;
    DeeplabOutput output;
  };
  Case cases[] = {
      {"two dimensions", outputWith(cv::Mat(2, flat, CV_32F, cv::Scalar(0)))},
      {"four dimensions", outputWith(cv::Mat(4, batched, CV_32F, cv::Scalar(0)))},
      {"no output", DeeplabOutput({})},
      {"another name",
       DeeplabOutput({{QStringLiteral("logits"), cv::Mat(3, square, CV_32F, cv::Scalar(0))}})},
  };
  for (Case &c : cases)
    EXPECT_TRUE(Segmentation::coarseMaskFromOutput(c.output).isNull()) << c.what;
}

TEST(DeeplabFeatures, InputAndOutputAnswerByName) {
  const QImage picture(513, 513, QImage::Format_RGB32);
  const DeeplabInput input(picture);
  // The input exposes exactly one feature; any other name gives a null value.
  EXPECT_EQ(input.featureNames(), QStringList{"ImageTensor__0"});
  EXPECT_FALSE(input.featureValueForName("ImageTensor__0").isNull());
  EXPECT_TRUE(input.featureValueForName("image").isNull());

  const int dims[] = {21, 2, 2};
  DeeplabOutput output = outputWith(cv::Mat(3, dims, CV_32F, cv::Scalar(1)));
  EXPECT_EQ(output.featureNames(), QStringList{"ResizeBilinear_3__0"});
  // An unknown output name gives an empty cv::Mat. The named accessor returns the tensor itself,
  // with the class count 21 in its first dimension.
  EXPECT_TRUE(output.featureValueForName("other").empty());
  EXPECT_EQ(output.ResizeBilinear_3__0().size[0], 21);
}

TEST(DeeplabPixelBuffer, PhotoIsStretchedAtFullOpacity) {
  // A 1000 × 500 photo, red on the left half, blue on the right, with a
  // half-transparent white stripe along the top.
  QImage photo(1000, 500, QImage::Format_ARGB32_Premultiplied);
  photo.fill(Qt::red);
  for (int y = 0; y < 500; ++y)
    for (int x = 500; x < 1000; ++x)
      photo.setPixel(x, y, qRgb(0, 0, 255));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 1000; ++x)
      photo.setPixel(x, y, qPremultiply(qRgba(255, 255, 255, 128)));

  // The 1000 × 500 photo is stretched on each axis to 513 × 513. Column 100 falls in the red half,
  // column 400 in the blue half, and row 40 (about source row 39) inside the 100-row stripe.
  const QImage buffer = Segmentation::pixelBuffer(Image(photo), 513, 513);
  ASSERT_EQ(buffer.size(), QSize(513, 513));
  EXPECT_EQ(buffer.format(), QImage::Format_RGB32);
  EXPECT_EQ(buffer.pixel(100, 300), qRgb(255, 0, 0));
  EXPECT_EQ(buffer.pixel(400, 300), qRgb(0, 0, 255));
  EXPECT_EQ(buffer.pixel(250, 40), qRgb(128, 128, 128)); // over black

  // A null photo or a zero target width gives a null buffer.
  EXPECT_TRUE(Segmentation::pixelBuffer(Image(), 513, 513).isNull());
  EXPECT_TRUE(Segmentation::pixelBuffer(Image(photo), 0, 513).isNull());
}

TEST(DeeplabNetwork, FindsTheAstronaut) {
  const Image photo = Image::fromFile(test::fixturePath("astronaut.jpg"));
  ASSERT_FALSE(photo.isNull());
  const Image mask = Segmentation::coarseSegmentationMask(photo, Assets::segmentationModelPath());
  // A missing or unreadable model also gives a null mask, so the message prints the model path.
  ASSERT_FALSE(mask.isNull()) << "is Deeplab.onnx in "
                              << Assets::segmentationModelPath().toStdString();
  ASSERT_EQ(mask.sizePx(), QSize(256, 256));
  EXPECT_TRUE(onlyBlackAndWhite(mask));

  // Positions in the 256 × 256 photo, which maps one to one onto the mask.
  const QImage &m = mask.qimage();
  for (QPoint face : {QPoint(112, 60), QPoint(100, 75), QPoint(125, 45)})
    EXPECT_EQ(m.pixel(face), kWhite) << "face " << face.x() << "," << face.y();
  for (QPoint body : {QPoint(60, 180), QPoint(110, 150), QPoint(160, 200)})
    EXPECT_EQ(m.pixel(body), kWhite) << "body " << body.x() << "," << body.y();
  for (QPoint corner : {QPoint(3, 3), QPoint(252, 3), QPoint(240, 20)})
    EXPECT_EQ(m.pixel(corner), kBlack) << "background " << corner.x() << "," << corner.y();
  // The share must lie between 35% and 75%, which rules out masks that are almost all background
  // or all foreground without fixing the exact outline.
  const double share = whiteShare(mask);
  EXPECT_GT(share, 0.35);
  EXPECT_LT(share, 0.75);
}

TEST(DeeplabNetwork, FeaturelessPhotosGiveAnAllBlackMask) {
  // Each flat 640 × 480 photo still gives a 256 × 256 mask, so the mask size does not follow the
  // photo, and no pixel is classed as foreground.
  for (QColor colour : {QColor(128, 128, 128), QColor(Qt::black), QColor(Qt::white)}) {
    QImage flat(640, 480, QImage::Format_ARGB32_Premultiplied);
    flat.fill(colour);
    const Image mask =
        Segmentation::coarseSegmentationMask(Image(flat), Assets::segmentationModelPath());
    ASSERT_FALSE(mask.isNull()) << colour.name().toStdString();
    EXPECT_EQ(mask.sizePx(), QSize(256, 256));
    EXPECT_DOUBLE_EQ(whiteShare(mask), 0.0) << colour.name().toStdString();
  }
}

TEST(DeeplabNetwork, MissingOrBrokenModelGivesNothing) {
  QTemporaryDir dir;
  const QString broken = dir.filePath("Deeplab.onnx");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is not a network\n");
  file.close();
  const QString truncated = dir.filePath("truncated.onnx");
  QFile::copy(Assets::segmentationModelPath(), truncated);
  // Cutting the copy to 10000 bytes leaves a file that starts like the real model but ends early.
  QFile::resize(truncated, 10000);

  const Image photo(test::makeTestPhoto(300, 400));
  // The three bad paths are a file that does not exist, a short text file, and the truncated copy.
  // Each must fail at Deeplab::load with an empty optional and through coarseSegmentationMask with
  // a null mask.
  for (const QString &path : {dir.filePath("missing.onnx"), broken, truncated}) {
    EXPECT_FALSE(Deeplab::load(path).has_value()) << path.toStdString();
    EXPECT_TRUE(Segmentation::coarseSegmentationMask(photo, path).isNull()) << path.toStdString();
  }
  // A null photo gives a null mask even with a valid model.
  EXPECT_TRUE(
      Segmentation::coarseSegmentationMask(Image(), Assets::segmentationModelPath()).isNull());
}
