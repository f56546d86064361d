/*
 * Checks reduced reads from Assets for JPEG, PNG and SVG files in a temporary folder. The fixture
 * sets that folder as the asset root before each test and resets the root to empty afterwards.
 * Files are written with an extension but looked up by base name. A reduced picture should have
 * the pixel size that Qt's expanding scale gives for the requested size, and the same point size
 * as the full picture. Pictures already smaller than the requested size are not enlarged. Damaged,
 * non-image and missing files give a null Image.
 */
#include "services/Assets.h"

#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace parvello {
namespace {

// Soft gradients with a few hard-edged blocks.
QImage gradientPicture(int width, int height) {
  // Red rises with x and green with y. Integer division keeps each channel below 255: at width
  // 1200, x 600 gives red 127.
  QImage pixels(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.setPixel(x, y, qRgb(255 * x / width, 255 * y / height, 128));
  // The white and dark blue blocks add sharp edges, so a shrink that blurs or shifts edges raises
  // the mean difference.
  QPainter painter(&pixels);
  painter.fillRect(QRect(width / 4, height / 4, width / 4, height / 3), Qt::white);
  painter.fillRect(QRect(width / 2, height / 2, width / 3, height / 5), Qt::darkBlue);
  return pixels;
}

class AssetsTest : public ::testing::Test {
protected:
  // Each test gets a fresh folder as root. TearDown clears the root so no later code reads the
  // deleted temporary folder.
  void SetUp() override { Assets::setRoot(folder.path()); }
  void TearDown() override { Assets::setRoot({}); }

  // A failed ASSERT here ends only this helper, not the calling test.
  void write(const QString &file, const QByteArray &bytes) {
    ASSERT_TRUE(test::writeBytes(folder.filePath(file), bytes));
  }

  QTemporaryDir folder;
};

TEST_F(AssetsTest, AReducedPictureCoversTheSizeAndLooksLikeTheFullOneShrunk) {
  const QImage source = gradientPicture(1200, 1600);
  write("baseline.jpg", test::encodedPhoto(source, "jpeg", 90));
  write("progressive.jpg", test::progressiveJpeg(source));
  write("drawing.png", test::encodedPhoto(gradientPicture(600, 800), "png"));
  // For 1200x1600 (or 600x800), expanding into 177x234 keeps the width 177 and gives height
  // 177*1600/1200 = 236, so 177x236 is expected.
  const QSize coverPx(177, 234);
  for (const char *name : {"baseline", "progressive", "drawing"}) {
    const Image full = Assets::image(name);
    // The full read runs first and the cache is then emptied, so the reduced read starts from an
    // empty cache.
    Assets::clearCache();
    const Image reduced = Assets::reduced(name, coverPx);
    ASSERT_FALSE(reduced.isNull()) << name;
    EXPECT_EQ(reduced.sizePx(), full.sizePx().scaled(coverPx, Qt::KeepAspectRatioByExpanding))
        << name;
    EXPECT_NEAR(reduced.sizePt().width(), full.sizePt().width(), 0.5) << name;
    const QImage shrunk =
        full.qimage().scaled(reduced.sizePx(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A mean difference under 2 means the reduced read matches a smooth Qt shrink of the full
    // picture.
    EXPECT_LT(test::meanDifference(reduced.qimage(), shrunk), 2.0) << name;
  }
}

// The 100x50 shape covering 150x150 needs factor 3 (150/50), not 1.5 (150/100), which gives
// 300x150 pixels while the point size stays 100x50. The 120x300 picture would need enlarging to
// cover 177x234, so it keeps its size.
TEST_F(AssetsTest, ReducedVectorArtIsDrawnAtTheSizeThatCoversAndSmallPicturesStayAsTheyAre) {
  write("shape.svg", test::svg(100, 50));
  write("small.png", test::encodedPhoto(gradientPicture(120, 300), "png"));
  const Image shape = Assets::reduced("shape", QSize(150, 150));
  EXPECT_EQ(shape.sizePx(), QSize(300, 150));
  EXPECT_EQ(shape.sizePt(), QSizeF(100, 50));
  EXPECT_EQ(Assets::reduced("small", QSize(177, 234)).sizePx(), QSize(120, 300));
}

TEST_F(AssetsTest, AReducedReadRefusesDamagedAndMissingFiles) {
  const QByteArray jpeg = test::progressiveJpeg(gradientPicture(800, 800));
  // Keeping two thirds of a progressive JPEG leaves a file that starts correctly but stops
  // partway.
  write("cut.jpg", jpeg.left(jpeg.size() * 2 / 3));
  write("garbage.png", QByteArray(4000, 'x'));
  for (const char *name : {"cut", "garbage", "absent"})
    EXPECT_TRUE(Assets::reduced(name, QSize(100, 100)).isNull()) << name;
}

} // namespace
} // namespace parvello
