#include "uikit/ExifPreview.h"
#include "uikit/ThumbnailLoader.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

QByteArray jpegBytes(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

// `jpeg` with an EXIF block in front that holds an orientation and `preview`
// as the stored preview, in either byte order.
QByteArray withExif(const QByteArray &jpeg, const QImage &preview, int orientation,
                    bool bigEndian) {
  QByteArray tiff;
  auto u16 = [&](quint16 v) {
    tiff.append(char(bigEndian ? v >> 8 : v & 0xff));
    tiff.append(char(bigEndian ? v & 0xff : v >> 8));
  };
  auto u32 = [&](quint32 v) {
    u16(quint16(bigEndian ? v >> 16 : v & 0xffff));
    u16(quint16(bigEndian ? v & 0xffff : v >> 16));
  };
  const QByteArray stored = jpegBytes(preview);
  tiff.append(bigEndian ? "MM" : "II");
  u16(42);
  u32(8);
  // The photo's directory: its orientation, then where the next one starts.
  u16(1);
  u16(0x0112), u16(3), u32(1), u16(quint16(orientation)), u16(0);
  u32(26);
  // The preview's directory: where the preview lies and how long it is.
  u16(2);
  u16(0x0201), u16(4), u32(1), u32(56);
  u16(0x0202), u16(4), u32(1), u32(quint32(stored.size()));
  u32(0);
  tiff.append(stored);
  QByteArray app1("\xff\xe1", 2);
  const int length = 2 + 6 + int(tiff.size());
  app1.append(char(length >> 8)).append(char(length & 0xff));
  app1.append(QByteArray("Exif\0\0", 6)).append(tiff);
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

// Red over blue, so the way up shows.
QImage redOverBlue(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(255, 0, 0));
  return image;
}

bool reddish(QRgb p) {
  return qRed(p) > 180 && qBlue(p) < 90;
}

} // namespace

TEST(ExifPreview, ReadsTheStoredPreviewTurnedUpright) {
  const QByteArray photo = jpegBytes(test::makeTestPhoto(64, 48));
  const struct {
    int orientation;
    QSize size;
    QPoint red; // where the stored top half ends up
  } cases[] = {{1, {40, 30}, {20, 3}},
               {3, {40, 30}, {20, 26}},
               {6, {30, 40}, {26, 20}},
               {8, {30, 40}, {3, 20}}};
  for (const bool big : {false, true}) {
    for (const auto &c : cases) {
      const QImage preview =
          ExifPreview::fromHead(withExif(photo, redOverBlue(40, 30), c.orientation, big));
      ASSERT_EQ(preview.size(), c.size) << c.orientation << (big ? " MM" : " II");
      EXPECT_TRUE(reddish(preview.pixel(c.red))) << c.orientation << (big ? " MM" : " II");
    }
  }
}

TEST(ExifPreview, FilesWithoutAPreviewOrWithABrokenBlockGiveNothing) {
  const QByteArray photo = jpegBytes(test::makeTestPhoto(64, 48));
  EXPECT_TRUE(ExifPreview::fromHead(photo).isNull());
  EXPECT_TRUE(ExifPreview::fromHead(QByteArray("not a picture")).isNull());
  EXPECT_TRUE(ExifPreview::fromHead(QByteArray()).isNull());
  // Cut short anywhere inside the block, it never reads past the end.
  const QByteArray full = withExif(photo, redOverBlue(40, 30), 1, false);
  for (int cut = 0; cut < 400; cut += 7)
    EXPECT_TRUE(ExifPreview::fromHead(full.left(cut)).isNull()) << cut;
  QByteArray wrongOffset = full;
  wrongOffset[2 + 4 + 6 + 7] = char(0x7f); // the first directory lies far past the end
  EXPECT_TRUE(ExifPreview::fromHead(wrongOffset).isNull());
}

TEST(ThumbnailLoader, ShowsTheStoredPreviewFirstThenTheDecodedThumbnail) {
  QTemporaryDir dir;
  const QString path = dir.filePath("camera.jpg");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(withExif(jpegBytes(test::makeTestPhoto(400, 300)), redOverBlue(40, 30), 1, false));
  file.close();
  ThumbnailLoader loader(100);
  QList<std::pair<QSize, bool>> reports;
  QObject::connect(&loader, &ThumbnailLoader::loaded,
                   [&](const QString &, const QImage &image, bool final) {
                     reports.append({image.size(), final});
                   });
  loader.thumbnail(path);
  ASSERT_TRUE(test::processEventsUntil([&] { return reports.size() == 2; }));
  EXPECT_EQ(reports[0], std::make_pair(QSize(30, 30), false));
  EXPECT_EQ(reports[1], std::make_pair(QSize(100, 100), true));
  EXPECT_TRUE(loader.isFinal(path));
  EXPECT_EQ(loader.thumbnail(path).size(), QSize(100, 100));
}
