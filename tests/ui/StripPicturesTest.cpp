#include "ui/StripPictures.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "ui/StripItems.h"
#include "ui/StripPictureStore.h"

#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QColorSpace>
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

// An asset folder with a large photo and room for its reduced copy.
class ReducedCopyTest : public ::testing::Test {
protected:
  void SetUp() override {
    DeviceProfile::setCurrent(DeviceProfile());
    Assets::setRoot(assets.path());
    StripPictureStore::setFolder(store.path());
    StripPictures::clear();
    ASSERT_TRUE(QDir(assets.path()).mkpath(Assets::kReducedCopyFolder));
    ASSERT_TRUE(test::writeBytes(assets.filePath("photo.jpg"),
                                 test::encodedPhoto(test::makeTestPhoto(1200, 1600), "jpeg")));
  }
  void TearDown() override {
    StripPictures::clear();
    StripPictureStore::setFolder({});
    Assets::setRoot({});
    DeviceProfile::setCurrent(DeviceProfile());
  }
  bool writeCopy(const QByteArray &bytes) {
    return test::writeBytes(Assets::reducedCopyPath("photo"), bytes);
  }
  static QByteArray greenPng(const QSize &sizePx) {
    return test::encodedPhoto(test::filled(sizePx.width(), sizePx.height(), qRgb(0, 255, 0)),
                              "png");
  }
  int storedEntries() const {
    return int(QDir(store.filePath("shrunk")).entryList(QDir::Files).size());
  }

  QTemporaryDir assets, store;
  const QSizeF itemPt{59, 78};
};

TEST_F(ReducedCopyTest, TheStripShowsTheCopyWhileFullSizeUseReadsTheAsset) {
  ASSERT_TRUE(writeCopy(greenPng({177, 236})));
  const Image thumbnail = StripItems::thumbnail("photo", itemPt);
  EXPECT_EQ(thumbnail.sizePx(), QSize(177, 236));
  EXPECT_EQ(thumbnail.scale(), 3);
  EXPECT_EQ(thumbnail.qimage().pixelColor(5, 5), QColor(Qt::green));
  // Nothing to keep on disk: the copy is as quick to read.
  EXPECT_EQ(storedEntries(), 0);

  const Image full = Assets::image("photo");
  EXPECT_EQ(full.sizePx(), QSize(1200, 1600));
  EXPECT_NE(full.qimage().pixelColor(5, 5), QColor(Qt::green));

  // A screen of two pixels a point gets the copy shrunk to its own size.
  DeviceProfile::setCurrent(*DeviceProfile::parse("375x667@2"));
  const Image smaller = StripItems::thumbnail("photo", itemPt);
  EXPECT_EQ(smaller.sizePx(), QSize(118, 157));
  EXPECT_EQ(smaller.scale(), 2);
  EXPECT_EQ(smaller.qimage().pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(ReducedCopyTest, AnUnfitCopyIsPassedOverForTheAssetItself) {
  const Image fromAsset = StripItems::thumbnail("photo", itemPt);
  ASSERT_EQ(fromAsset.sizePx(), QSize(177, 236));
  const struct {
    const char *what;
    QByteArray copy;
  } cases[] = {
      {"damaged", greenPng({177, 236}).left(300)},
      {"not a picture", QByteArray(4000, 'x')},
      {"smaller than the item", greenPng({150, 200})},
      {"of another shape", greenPng({236, 236})},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(writeCopy(c.copy)) << c.what;
    StripPictures::clear();
    const Image thumbnail = StripItems::thumbnail("photo", itemPt);
    EXPECT_EQ(thumbnail.qimage(), fromAsset.qimage()) << c.what;
    EXPECT_EQ(thumbnail.scale(), 3) << c.what;
  }
}

// The build ships copies of the large pictures of strips and sticker cells
// that are exactly what the app would reduce them to on the densest screens.
TEST(ReducedCopies, TheBuiltCopiesAreTheAppsOwnReductionOfEachLargePicture) {
  Assets::setRoot({});
  QStringList stickers;
  for (const QStringList &category : Catalogues::sticker2DArray())
    stickers += category;
  const struct {
    QStringList names;
    QSize coverPx;
    int largeOnes; // pictures larger than what covers an item
  } families[] = {
      // Every background but "none", every sample photo, every sticker.
      {Catalogues::bgArray(), QSize(177, 234), int(Catalogues::bgArray().size()) - 1},
      {Catalogues::filterModelArray(), QSize(177, 234), int(Catalogues::filterModelArray().size())},
      {stickers, QSize(234, 234), int(stickers.size())},
  };
  for (const auto &family : families) {
    int copies = 0;
    for (const QString &name : family.names) {
      const Image reduced = Assets::reduced(name, family.coverPx);
      ASSERT_FALSE(reduced.isNull()) << qPrintable(name);
      if (reduced.scale() >= 3)
        continue;
      const Image copy = Image::fromFile(Assets::reducedCopyPath(name));
      ASSERT_FALSE(copy.isNull()) << qPrintable(name);
      // The same pixels; a photo's embedded profile is not carried along.
      QImage pixels = reduced.qimage();
      pixels.setColorSpace(QColorSpace());
      EXPECT_EQ(copy.qimage(), pixels) << qPrintable(name);
      ++copies;
    }
    EXPECT_EQ(copies, family.largeOnes) << qPrintable(family.names.value(1));
  }
}

} // namespace
} // namespace parvello
