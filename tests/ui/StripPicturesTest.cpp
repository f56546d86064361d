#include "ui/StripPictures.h"
#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "ui/StripItems.h"
#include "ui/StripPictureStore.h"

#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

namespace parvello {
namespace {

Image filled(const QColor &color) {
  QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(color);
  return Image(pixels);
}

TEST(StripPictures, EachPictureIsMadeOnceWhoeverMakesItAndKeptUntilCleared) {
  StripPictures::clear();
  std::atomic<int> makes = 0;
  auto maker = [&makes](int i) {
    return [&makes, i] {
      ++makes;
      return filled(QColor(i, 0, 0));
    };
  };
  // A worker makes some ahead, the taker the others; nothing twice.
  const int count = 40;
  for (int i = 0; i < count; ++i)
    StripPictures::prefetch(QStringLiteral("picture %1").arg(i), maker(i));
  for (int i = count - 1; i >= 0; --i)
    EXPECT_EQ(StripPictures::take(QStringLiteral("picture %1").arg(i), maker(i))
                  .qimage()
                  .pixelColor(0, 0),
              QColor(i, 0, 0))
        << i;
  EXPECT_EQ(makes, count);
  // Kept in memory: taken again without making.
  StripPictures::take(QStringLiteral("picture 7"), maker(7));
  EXPECT_EQ(makes, count);
  // Only until taken, when asked so.
  for (int i = 0; i < 2; ++i)
    StripPictures::take(QStringLiteral("once"), maker(1), StripPictures::Keep::UntilTaken);
  EXPECT_EQ(makes, count + 2);
  StripPictures::clear();
  StripPictures::take(QStringLiteral("picture 7"), maker(7));
  EXPECT_EQ(makes, count + 3);
}

TEST(StripPictures, AShrunkThumbnailIsStoredOnDiskAndReadByALaterStart) {
  QTemporaryDir assets, store;
  DeviceProfile::setCurrent(DeviceProfile());
  Assets::setRoot(assets.path());
  StripPictureStore::setFolder(store.path());
  ASSERT_TRUE(test::writeBytes(assets.filePath("photo.jpg"),
                               test::encodedPhoto(test::makeTestPhoto(1200, 1600), "jpeg")));
  ASSERT_TRUE(test::writeBytes(assets.filePath("small.png"),
                               test::encodedPhoto(test::makeTestPhoto(177, 234), "png")));
  const QSizeF itemPt(59, 78);
  StripPictures::clear();
  const Image first = StripItems::thumbnail("photo", itemPt);
  EXPECT_EQ(first.sizePx(), QSize(177, 236));
  EXPECT_EQ(first.scale(), 3);
  EXPECT_EQ(StripItems::thumbnail("small", itemPt).sizePx(), QSize(177, 234));
  // Only the shrunk picture has an entry.
  const QDir shrunk(store.filePath("shrunk"));
  const QStringList entries = shrunk.entryList(QDir::Files);
  ASSERT_EQ(entries.size(), 1);

  // A later start (nothing in memory) reads the entry instead of decoding.
  QImage marked(first.sizePx(), QImage::Format_RGB32);
  marked.fill(Qt::green);
  ASSERT_TRUE(marked.save(shrunk.filePath(entries[0]), "png"));
  StripPictures::clear();
  EXPECT_EQ(StripItems::thumbnail("photo", itemPt).qimage().pixelColor(3, 3), QColor(Qt::green));

  // A damaged entry is made again.
  ASSERT_TRUE(test::writeBytes(shrunk.filePath(entries[0]), QByteArray(100, 'x')));
  StripPictures::clear();
  EXPECT_EQ(StripItems::thumbnail("photo", itemPt).qimage(), first.qimage());

  StripPictures::clear();
  StripPictureStore::setFolder({});
  Assets::setRoot({});
}

} // namespace
} // namespace parvello
