/*
 * Exercises PhotoReader through Image::fromFile and PhotoReader::read. Truncated files in every
 * raster format must be refused with one damaged message, paths that are no photo get messages
 * naming the file, and each format decodes to the source's size and near its colours. Orientation
 * tags in JPEG, PNG and WebP turn pixels upright, a large 16-bit PNG arrives at 8 bits per
 * channel, and a buffer in memory reads like a file. The fixture gives each test a fresh temporary
 * folder that file() writes into.
 */
#include "pixels/PhotoReader.h"
#include "pixels/Image.h"

#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace parvello;

namespace {

// Must match the reader's damaged-file message word for word, since each refusal is compared as a
// string.
const QString kDamaged = QStringLiteral("The photo file is damaged.");

QImage photo(int width = 240, int height = 160) {
  return test::makeTestPhoto(width, height);
}

// Keeps the leading fraction of the bytes, rounded down: 0.9 of a 1000-byte file keeps 900.
QByteArray cut(const QByteArray &bytes, double keep) {
  return bytes.left(qsizetype(bytes.size() * keep));
}

class PhotoReaderTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString file(const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::writeBytes(path, bytes)) << name.toStdString();
    return path;
  }
  QTemporaryDir dir;
};

} // namespace

// Each file ends early, so decoding would meet missing data; chopped(2) removes only the final two
// bytes, the JPEG end-of-image marker, and the header-only BMP claims 9000 x 9000 pixels with none
// following.
TEST_F(PhotoReaderTest, RefusesDamagedFilesBeforeDecodingThem) {
  const QByteArray jpeg = test::encodedPhoto(photo(), "jpeg", 90);
  const struct {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"cut-1000.jpg", jpeg.left(1000)},
      {"cut-half.jpg", cut(jpeg, 0.5)},
      {"cut-90.jpg", cut(jpeg, 0.9)},
      {"cut-end-marker.jpg", jpeg.chopped(2)},
      {"cut-progressive.jpg", cut(test::progressiveJpeg(photo()), 0.9)},
      {"cut-exif.jpg", cut(test::jpegWithOrientation(photo(), 6), 0.7)},
      {"cut.png", cut(test::encodedPhoto(photo(), "png"), 0.9)},
      {"cut-16-bit.png", cut(test::sixteenBitPng(photo()), 0.9)},
      {"cut.gif", cut(test::gif(photo()), 0.9)},
      {"header-only.bmp", test::bmpHeaderOnly(9000, 9000)},
      {"cut.bmp", cut(test::encodedPhoto(photo(), "bmp"), 0.9)},
      {"cut-runs.bmp", cut(test::runLengthBmp(photo()), 0.9)},
      {"cut.webp", cut(test::encodedPhoto(photo(), "webp"), 0.9)},
      {"cut.tiff", cut(test::encodedPhoto(photo(), "tiff"), 0.9)},
  };
  // Every case must give a null image and exactly the damaged message.
  for (const auto &c : cases) {
    QString error;
    EXPECT_TRUE(Image::fromFile(file(c.name, c.bytes), &error).isNull()) << c.name;
    EXPECT_EQ(error.toStdString(), kDamaged.toStdString()) << c.name;
  }
}

// Paths that are no photo, each refused with a message naming only the file's last part: a folder,
// a pipe, a link to the pipe, a link to itself, a missing file, vector drawings whatever their
// suffix, text, an empty file and an oversized PNG.
TEST_F(PhotoReaderTest, SaysWhatAFileThatIsNoPhotoIs) {
  const QString folder = dir.filePath("folder.jpg");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString fifo = dir.filePath("pipe.jpg");
  // Creates a named pipe readable and writable only by the owner; 0 means it was made.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString linkToFifo = dir.filePath("x.jpg");
  ASSERT_TRUE(QFile::link(fifo, linkToFifo));
  const QString loop = dir.filePath("loop.jpg");
  // A symbolic link pointing at itself, so resolving it never reaches a file.
  ASSERT_TRUE(QFile::link(loop, loop));
  const struct {
    QString path;
    // The quoted name is the path's last part, so /dev/null is reported as "null".
    QString message;
  } cases[] = {
      {file("drawing.svg", test::svg(9000, 9000)), "\"drawing.svg\" is not a photo."},
      {file("drawing.jpg", test::svg(100, 100)), "\"drawing.jpg\" is not a photo."},
      {file("notes.png", "just some words"), "\"notes.png\" is not a photo."},
      {file("empty.jpg", {}), "\"empty.jpg\" is empty."},
      {folder, "\"folder.jpg\" is a folder."},
      {fifo, "\"pipe.jpg\" is not a regular file."},
      {linkToFifo, "\"x.jpg\" is not a regular file."},
      {"/dev/null", "\"null\" is not a regular file."},
      {loop, "\"loop.jpg\" is a loop of symbolic links."},
      {dir.filePath("missing.jpg"), "The file \"missing.jpg\" does not exist."},
      {file("huge.png", test::pngWithoutPixels(12000, 10000)),
       "\"huge.png\" is too large: 12000 × 10000 pixels, more than the 100 megapixels a photo "
       "may have."},
  };
  for (const auto &c : cases) {
    QString error;
    EXPECT_TRUE(Image::fromFile(c.path, &error).isNull()) << c.path.toStdString();
    EXPECT_EQ(error.toStdString(), c.message.toStdString());
  }
}

// Each format is written from the same 60 x 40 source; lossy ones get a per-channel tolerance, and
// GIF and run-length BMP are checked for size only.
TEST_F(PhotoReaderTest, ReadsEveryRasterPhotoFormat) {
  const QImage source = photo(60, 40);
  const struct {
    const char *name;
    QByteArray bytes;
    int tolerance; // per channel, against the source; -1: the size only
  } cases[] = {
      {"photo.jpg", test::encodedPhoto(source, "jpeg", 95), 24},
      {"progressive.jpg", test::progressiveJpeg(source), 32},
      {"photo.png", test::encodedPhoto(source, "png"), 0},
      {"photo16.png", test::sixteenBitPng(source), 0},
      {"photo.bmp", test::encodedPhoto(source, "bmp"), 0},
      {"photo.tiff", test::encodedPhoto(source, "tiff"), 0},
      {"photo.webp", test::encodedPhoto(source, "webp", 100), 32},
      {"photo.gif", test::gif(source), -1},
      {"runs.bmp", test::runLengthBmp(source), -1},
      {"top-down.bmp", test::topDownBmp(source), 0},
  };
  for (const auto &c : cases) {
    QString error;
    const Image image = Image::fromFile(file(c.name, c.bytes), &error);
    ASSERT_FALSE(image.isNull()) << c.name << ": " << error.toStdString();
    ASSERT_EQ(image.sizePx(), source.size()) << c.name;
    if (c.tolerance < 0)
      continue;
    // Probes two opposite corners and one inner point.
    for (QPoint p : {QPoint(0, 0), QPoint(20, 30), QPoint(59, 39)}) {
      const QRgb got = image.qimage().pixel(p), want = source.pixel(p);
      EXPECT_NEAR(qRed(got), qRed(want), c.tolerance) << c.name;
      EXPECT_NEAR(qGreen(got), qGreen(want), c.tolerance) << c.name;
      EXPECT_NEAR(qBlue(got), qBlue(want), c.tolerance) << c.name;
    }
  }
}

// A 10 x 10 red block makes each turn visible: orientation 3 turns the picture half round, moving
// the block to x 50 to 59, y 30 to 39, probed at (55, 35); 6 and 8 turn it a quarter to 40 x 60,
// putting the block top right or bottom left.
TEST_F(PhotoReaderTest, TurnsJpegsUprightByTheirOrientation) {
  // A red block in the top-left corner of a 60 x 40 picture.
  QImage source(60, 40, QImage::Format_RGB32);
  source.fill(Qt::white);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      source.setPixel(x, y, qRgb(255, 0, 0));
  const struct {
    int orientation;
    QSize size;
    QPoint red;
  } cases[] = {{1, {60, 40}, {4, 4}},
               {3, {60, 40}, {55, 35}},
               {6, {40, 60}, {35, 4}},
               {8, {40, 60}, {4, 55}}};
  for (const auto &c : cases) {
    const Image image = Image::fromFile(file(QStringLiteral("turned%1.jpg").arg(c.orientation),
                                             test::jpegWithOrientation(source, c.orientation)));
    ASSERT_EQ(image.sizePx(), c.size) << c.orientation;
    // Bounds instead of equality, since JPEG blurs the block's colour.
    EXPECT_GT(qRed(image.qimage().pixel(c.red)), 200) << c.orientation;
    EXPECT_LT(qGreen(image.qimage().pixel(c.red)), 60) << c.orientation;
  }
}

TEST_F(PhotoReaderTest, TurnsPngAndWebpUprightByTheirExifOrientation) {
  // A red block in the top-left corner of a 60 x 40 picture.
  QImage source(60, 40, QImage::Format_RGB32);
  source.fill(Qt::white);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      source.setPixel(x, y, qRgb(255, 0, 0));
  const struct {
    int orientation;
    QSize size;
    QPoint red;
  } cases[] = {{3, {60, 40}, {55, 35}}, {6, {40, 60}, {35, 4}}, {8, {40, 60}, {4, 55}}};
  for (const auto &c : cases) {
    const QByteArray exif = test::exifWithOrientation(c.orientation);
    // The same EXIF orientation block goes into a PNG and a WebP, so both formats are held to the
    // same turn.
    for (const auto &[suffix, bytes] : {std::pair{"png", test::pngWithChunks(source, exif)},
                                        std::pair{"webp", test::webpWithExif(source, exif)}}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(suffix).arg(c.orientation).toStdString());
      QString error;
      const Image image = Image::fromFile(
          file(QStringLiteral("turned%1.%2").arg(c.orientation).arg(suffix), bytes), &error);
      ASSERT_EQ(image.sizePx(), c.size) << error.toStdString();
      // Unlike the JPEG test, these pixels must come out exactly red.
      EXPECT_EQ(image.qimage().pixel(c.red), qRgb(255, 0, 0));
    }
  }
}

TEST_F(PhotoReaderTest, ReadsA16BitPngUnderThePixelLimitAt8BitsPerChannel) {
  // 49 megapixels: 392 MB at 16 bits per channel, 196 MB at 8.
  const Image image = Image::fromFile(file("deep.png", test::largeSixteenBitPng(7000, 7000)));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.sizePx(), QSize(7000, 7000));
  // A depth of 32 bits per pixel shows the 16-bit channels were brought down to 8.
  EXPECT_EQ(image.qimage().depth(), 32);
  // The last pixel is decoded too, so the picture was read to its end.
  EXPECT_EQ(image.qimage().pixel(6999, 6999), qRgb(0, 0, 0));
}

TEST_F(PhotoReaderTest, ReadsFromMemoryAsFromAFile) {
  QByteArray bytes = test::encodedPhoto(photo(30, 20), "png");
  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  // "memory" stands where a file name would, for messages.
  EXPECT_EQ(PhotoReader::read(buffer, "memory").sizePx(), QSize(30, 20));
  // Half a PNG from a buffer must be refused with the same damaged message as half a PNG on disk.
  QByteArray damaged = bytes.left(bytes.size() / 2);
  QBuffer half(&damaged);
  ASSERT_TRUE(half.open(QIODevice::ReadOnly));
  QString error;
  EXPECT_TRUE(PhotoReader::read(half, "memory", &error).isNull());
  EXPECT_EQ(error.toStdString(), kDamaged.toStdString());
}
