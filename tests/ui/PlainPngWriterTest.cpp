/*
 * Round-trips pictures through PlainPngWriter and PhotoReader. An opaque photo and a translucent
 * picture must come back with the same straight-alpha pixels, and each file must be barely larger
 * than its raw pixel bytes. Writing to a read-only device fails, and so does writing a null
 * picture.
 */
#include "ui/PlainPngWriter.h"

#include "pixels/PhotoReader.h"

#include "TestSupport.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace parvello {
namespace {

// Decodes from memory; the file name gives the reader its PNG extension.
Image readBack(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return PhotoReader::read(buffer, QStringLiteral("written.png"));
}

TEST(PlainPngWriter, WritesPicturesThatTheStrictReaderReadsBackAsTheyWere) {
  QImage translucent(31, 17, QImage::Format_ARGB32);
  for (int y = 0; y < translucent.height(); ++y)
    for (int x = 0; x < translucent.width(); ++x)
      translucent.setPixel(x, y, qRgba(x * 8, y * 15, 200, x % 2 ? 255 : 51 * (y % 6)));
  const struct {
    const char *what;
    Image picture;
    int bytesPerPixel;
  } cases[] = {
      {"opaque photo", Image(test::makeTestPhoto(177, 236)), 3},
      {"translucent artwork", Image(translucent), 4},
  };
  for (const auto &c : cases) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PlainPngWriter::write(c.picture, out)) << c.what;
    const Image back = readBack(out.data());
    ASSERT_FALSE(back.isNull()) << c.what;
    // Straight alpha in the file: compare what survives the round trip.
    EXPECT_EQ(back.qimage().convertToFormat(QImage::Format_ARGB32),
              c.picture.qimage().convertToFormat(QImage::Format_ARGB32))
        << c.what;
    // Stored, not compressed: every pixel's bytes are in the file.
    const qint64 pixelBytes =
        qint64(c.picture.sizePx().width()) * c.picture.sizePx().height() * c.bytesPerPixel;
    // At least the raw pixel bytes, e.g. 177 × 236 × 3 = 125,316 for the photo and 31 × 17 × 4 =
    // 2,108 for the artwork, with under 1,024 bytes of overhead.
    EXPECT_GE(out.size(), pixelBytes) << c.what;
    EXPECT_LT(out.size(), pixelBytes + 1024) << c.what;
  }
}

TEST(PlainPngWriter, ReportsAFailedWriteAndAnEmptyPicture) {
  QBuffer readOnly;
  readOnly.open(QIODevice::ReadOnly);
  // A device opened read-only must make the write report failure.
  EXPECT_FALSE(PlainPngWriter::write(Image(test::makeTestPhoto(8, 8)), readOnly));
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  EXPECT_FALSE(PlainPngWriter::write(Image(), out));
}

} // namespace
} // namespace parvello
