// Pictures stored losslessly come back bit for bit with their colour space,
// and damage is found, never shown.
#include "canvas/LosslessPictureFile.h"

#include <QColorSpace>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// Noise over a gradient in every byte, rows of odd lengths.
QImage noisy(int width, int height, QImage::Format format) {
  // A fixed seed gives the same bytes on every run; the sum wraps within uchar, so every byte
  // value can occur.
  QImage pixels(width, height, format);
  QRandomGenerator random(7);
  for (int y = 0; y < height; ++y) {
    uchar *row = pixels.scanLine(y);
    for (qsizetype i = 0; i < pixels.bytesPerLine(); ++i)
      row[i] = uchar(y * 3 + i + random.bounded(6));
  }
  return pixels;
}

// Returns an empty path when the write fails, so the read after it fails with an error instead of
// the test crashing.
QString stored(const QTemporaryDir &dir, const Image &picture) {
  const QString path = dir.filePath("picture.plp");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      !LosslessPictureFile::write(picture, file))
    return {};
  return path;
}

} // namespace

TEST(LosslessPictureFile, PicturesComeBackBitForBit) {
  QImage wide = noisy(61, 40, QImage::Format_ARGB32_Premultiplied);
  // A non-default colour space checks that the colour space survives storage, not just the pixels.
  wide.setColorSpace(QColorSpace::DisplayP3);
  // Band edges (a band is 256 rows), odd widths, a single row, a colour space.
  const QImage cases[] = {noisy(333, 517, QImage::Format_ARGB32_Premultiplied),
                          noisy(7, 256, QImage::Format_ARGB32_Premultiplied),
                          noisy(40, 257, QImage::Format_ARGB32_Premultiplied),
                          noisy(1001, 1, QImage::Format_ARGB32_Premultiplied), wide};
  QTemporaryDir dir;
  for (const QImage &pixels : cases) {
    SCOPED_TRACE(testing::Message() << pixels.width() << "x" << pixels.height());
    // The scale 2.5 is stored and must come back unchanged along with the pixels.
    const Image picture(pixels, 2.5);
    QString error;
    const Image back = LosslessPictureFile::read(stored(dir, picture), &error);
    ASSERT_FALSE(back.isNull()) << error.toStdString();
    EXPECT_EQ(back.scale(), 2.5);
    EXPECT_EQ(back.qimage().colorSpace(), pixels.colorSpace());
    EXPECT_TRUE(back.qimage() == pixels);
  }
}

TEST(LosslessPictureFile, DamageIsFoundAndNamed) {
  QTemporaryDir dir;
  // 700 rows span several 256-row bands, so the damage below falls in pixel data.
  const QString path = stored(dir, Image(noisy(300, 700, QImage::Format_RGB32)));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray whole = file.readAll();
  const struct {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"truncated", whole.left(whole.size() - 100)},
      {"a byte changed in the pixels", QByteArray(whole).replace(whole.size() - 500, 1, "\x5a")},
      {"not a stored picture", QByteArray("PNG and then some")},
      {"empty", QByteArray()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The file is emptied and rewound for each case, so no bytes from an earlier case stay past
    // the new end. flush() then makes the bytes visible to read(), which opens the file by path.
    file.resize(0);
    file.seek(0);
    file.write(c.bytes);
    file.flush();
    QString error;
    EXPECT_TRUE(LosslessPictureFile::read(path, &error).isNull());
    // Each failure must name the file it came from.
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
  }
}
