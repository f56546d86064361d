#include "ui/LookThumbnailCache.h"
#include "editor/FiltersTool.h"
#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "ui/StripPictureStore.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace parvello {
namespace {

const QSizeF kItemPt(59, 78);

// A look and a sample photo in an asset folder of their own, a cache folder,
// and a renderer that counts its calls and paints the sample in `color`.
class LookThumbnailCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    DeviceProfile::setCurrent(DeviceProfile());
    writePicture("look.png", 64, 64, Qt::gray);
    writePicture("sample.png", 300, 400, Qt::white);
    Assets::setRoot(assets.path());
    StripPictureStore::setFolder(cache.path());
  }
  void TearDown() override {
    StripPictureStore::setFolder({});
    Assets::setRoot({});
  }

  // Writes a picture and moves its modification time on, as a later edit would.
  void writePicture(const QString &file, int w, int h, const QColor &color) {
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    const QString path = assets.filePath(file);
    ASSERT_TRUE(pixels.save(path));
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(++edits_ * 10),
                        QFileDevice::FileModificationTime);
  }

  Image thumbnail(const QSizeF &sizePt = kItemPt) {
    return LookThumbnailCache::thumbnail("look", "sample", sizePt, [this](const Image &sample) {
      ++renders;
      QImage pixels(sample.sizePx(), QImage::Format_ARGB32_Premultiplied);
      pixels.fill(color);
      return Image(pixels, sample.scale());
    });
  }

  QStringList cacheFiles() const { return QDir(cache.path()).entryList(QDir::Files); }

  QTemporaryDir assets;
  QTemporaryDir cache;
  int renders = 0;
  QColor color = Qt::red;

private:
  int edits_ = 0;
};

TEST_F(LookThumbnailCacheTest, AStoredThumbnailIsReadBackInsteadOfRendered) {
  const Image first = thumbnail();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(renders, 1);
  // Rendered at the item's pixel size: 59 × 78 points at 3 pixels a point.
  EXPECT_EQ(first.sizePx(), QSize(177, 236));
  const QString entry = LookThumbnailCache::entryPath("look", "sample", kItemPt);
  EXPECT_TRUE(QFile::exists(entry));
  // The temporary file of the write is gone: only the entry is left.
  EXPECT_EQ(cacheFiles(), QStringList{QFileInfo(entry).fileName()});

  color = Qt::green; // would show if it rendered again
  const Image second = thumbnail();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(second.sizePx(), first.sizePx());
  EXPECT_EQ(second.scale(), first.scale());
  EXPECT_EQ(second.qimage().pixelColor(10, 10), QColor(Qt::red));

  // Another item size is another entry.
  const Image larger = thumbnail(QSizeF(80, 100));
  EXPECT_EQ(renders, 2);
  EXPECT_EQ(larger.qimage().pixelColor(10, 10), QColor(Qt::green));
  EXPECT_EQ(cacheFiles().size(), 2);
}

TEST_F(LookThumbnailCacheTest, ChangingTheLookOrTheSampleFileRendersAgain) {
  const struct {
    const char *file;
    int w, h;
  } cases[] = {{"look.png", 64, 64}, {"sample.png", 300, 400}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    thumbnail();
    const int before = renders;
    const QString oldEntry = LookThumbnailCache::entryPath("look", "sample", kItemPt);
    writePicture(c.file, c.w, c.h, Qt::black);
    color = color == Qt::red ? Qt::blue : Qt::red;
    const Image changed = thumbnail();
    EXPECT_EQ(renders, before + 1);
    EXPECT_EQ(changed.qimage().pixelColor(5, 5), color);
    EXPECT_NE(LookThumbnailCache::entryPath("look", "sample", kItemPt), oldEntry);
    // And the new entry is what the next start reads.
    thumbnail();
    EXPECT_EQ(renders, before + 1);
  }
}

TEST_F(LookThumbnailCacheTest, ADamagedEntryIsRenderedAndWrittenAgain) {
  const struct {
    const char *name;
    QByteArray (*damage)(const QByteArray &whole);
  } cases[] = {
      {"cut short", [](const QByteArray &whole) { return whole.left(whole.size() / 2); }},
      {"empty", [](const QByteArray &) { return QByteArray(); }},
      {"overwritten", [](const QByteArray &whole) { return QByteArray(whole.size(), 'x'); }},
      {"pixels flipped",
       [](const QByteArray &whole) {
         QByteArray bytes = whole;
         for (qsizetype i = bytes.size() / 2; i < qMin(bytes.size(), bytes.size() / 2 + 64); ++i)
           bytes[i] = char(~bytes[i]);
         return bytes;
       }},
  };
  thumbnail();
  const QString entry = LookThumbnailCache::entryPath("look", "sample", kItemPt);
  QFile file(entry);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  file.close();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.damage(whole));
    file.close();
    const int before = renders;
    const Image repaired = thumbnail();
    EXPECT_EQ(renders, before + 1);
    EXPECT_EQ(repaired.sizePx(), QSize(177, 236));
    EXPECT_EQ(repaired.qimage().pixelColor(100, 200), QColor(Qt::red));
    // Written whole again: the next start reads it.
    thumbnail();
    EXPECT_EQ(renders, before + 1);
  }
}

TEST_F(LookThumbnailCacheTest, AnUnwritableFolderStillGivesThumbnails) {
  // The cache folder's place is taken by a file, so nothing can be stored.
  const QString blocked = cache.filePath("blocked");
  QFile(blocked).open(QIODevice::WriteOnly);
  StripPictureStore::setFolder(blocked);
  EXPECT_EQ(thumbnail().qimage().pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(thumbnail().qimage().pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(renders, 2);
}

TEST(LookThumbnailCacheLooks, AStoredLookThumbnailEqualsAFreshRendering) {
  // The shipped looks and sample photos through the real lookup table.
  DeviceProfile::setCurrent(DeviceProfile());
  QTemporaryDir cache;
  StripPictureStore::setFolder(cache.path());
  int renders = 0;
  const auto render = [&](const QString &look) {
    return [&renders, look](const Image &sample) {
      ++renders;
      return FiltersTool::renderLook(sample, look);
    };
  };
  for (const char *look : {"Parvello1", "Parvello17", "Parvello32"}) {
    SCOPED_TRACE(look);
    const QString sample = look == QStringLiteral("Parvello1") ? "model1" : "model3";
    const Image fresh = LookThumbnailCache::thumbnail(look, sample, kItemPt, render(look));
    ASSERT_FALSE(fresh.isNull());
    const Image stored = LookThumbnailCache::thumbnail(look, sample, kItemPt, render(look));
    EXPECT_EQ(stored.qimage(), fresh.qimage());
    // The look changed the sample photo.
    EXPECT_NE(fresh.qimage(), LookThumbnailCache::sample(sample, kItemPt).qimage());
  }
  EXPECT_EQ(renders, 3);
  StripPictureStore::setFolder({});
}

} // namespace
} // namespace parvello
