/*
 * Exercises PhotoLibrary::save and PhotoLibrary::writeFile, and the StagedFile temporaries they
 * write through. Each save adds a picture under a new name: opaque pictures become JPEG and
 * half-transparent ones PNG. A failure returns an empty path and an error text and leaves no file
 * behind. writeFile replaces a chosen path in one step, keeps its mode and any symlink, and
 * refuses fifos. Failures are produced with a plain file where a folder should be, a read-only
 * folder with capabilities lowered, the FullDisk write limit, and a helper process killed
 * mid-write. The test then checks that the next save removes the helper's leftover
 * ".parvello-partial-" temporary.
 */
#include "services/PhotoLibrary.h"
#include "services/StagedFile.h"

#include "FileAccess.h"
#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>
#include <vector>

using namespace parvello;

namespace {

// Every entry of a folder, hidden ones included.
QStringList entriesIn(const QString &folder) {
  // Hidden and System make dot-named temporaries, fifos and symlinks show up. Sorting by name lets
  // tests compare against literal lists.
  return QDir(folder).entryList(
      QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList temporariesIn(const QString &folder) {
  QStringList entries = entriesIn(folder);
  entries.removeIf([](const QString &name) { return !name.startsWith(".parvello-partial-"); });
  return entries;
}

QStringList picturesIn(const QString &folder) {
  QStringList entries = entriesIn(folder);
  // Dropping every dot-name leaves only finished pictures.
  entries.removeIf([](const QString &name) { return name.startsWith('.'); });
  return entries;
}

// Writes past `bytes` fail as on a full disk while it lives.
struct FullDisk {
  // The limit is lifted in the destructor, so it ends even when an ASSERT leaves the test early.
  explicit FullDisk(qint64 bytes) { StagedFile::setWriteLimitForTesting(bytes); }
  ~FullDisk() { StagedFile::setWriteLimitForTesting(-1); }
};

} // namespace

TEST(PhotoLibrary, EverySaveIsANewReadableFileInTheRightFormat) {
  QTemporaryDir dir;
  // The "Parvello" subfolder does not exist yet, so the first save must create it.
  const PhotoLibrary library(dir.filePath("Parvello"));
  const struct {
    Image image;
    QByteArray format;
  } cases[] = {{test::opaquePhoto(), "jpeg"}, {test::halfTransparentPhoto(), "png"}};
  QSet<QString> paths;
  for (const auto &c : cases) {
    // Saving the same picture twice must still give two different paths.
    for (int round = 0; round < 2; ++round) {
      QString error;
      const QString path = library.save(c.image, &error);
      ASSERT_FALSE(path.isEmpty()) << error.toStdString();
      EXPECT_FALSE(paths.contains(path));
      paths.insert(path);
      QImageReader reader(path);
      EXPECT_EQ(reader.format(), c.format);
      const QImage back = reader.read();
      ASSERT_FALSE(back.isNull());
      EXPECT_EQ(back.size(), c.image.sizePx());
    }
  }
  // Two cases times two rounds gives 4 entries. Hidden entries are counted too, so no temporary
  // may remain.
  EXPECT_EQ(entriesIn(library.folder()).size(), 4);
  // The PNG keeps the half transparent band.
  for (const QString &path : paths) {
    if (path.endsWith(".png")) {
      // An alpha of about 128 out of 255 is expected, allowing one step of rounding.
      EXPECT_NEAR(qAlpha(QImage(path).pixel(10, 10)), 128, 1);
    }
  }
}

TEST(PhotoLibrary, SavesAtTheSameMomentTakeNamesOfTheirOwn) {
  QTemporaryDir dir;
  const PhotoLibrary library(dir.path());
  const Image image = test::opaquePhoto();
  // There are eight empty strings, one per thread. Each thread writes only its own element through
  // the captured reference.
  QStringList paths(8);
  std::vector<std::thread> savers;
  for (QString &path : paths)
    savers.emplace_back([&] { path = library.save(image); });
  for (std::thread &saver : savers)
    saver.join();
  // Eight distinct, non-empty paths mean every save succeeded and no two threads got the same
  // name.
  const QSet<QString> distinct(paths.begin(), paths.end());
  EXPECT_EQ(distinct.size(), 8);
  EXPECT_FALSE(distinct.contains(QString()));
  EXPECT_EQ(picturesIn(dir.path()).size(), 8);
  EXPECT_TRUE(temporariesIn(dir.path()).isEmpty());
}

TEST(PhotoLibrary, ASaveThatCannotHappenSaysWhyAndWritesNothing) {
  QTemporaryDir dir;
  // A plain file stands where the library's parent folder should be, so creating the folder fails
  // with "Not a directory".
  ASSERT_TRUE(test::writeBytes(dir.filePath("not-a-folder"), "x"));
  QString error;
  EXPECT_TRUE(PhotoLibrary(dir.filePath("not-a-folder/Parvello"))
                  .save(test::opaquePhoto(), &error)
                  .isEmpty());
  EXPECT_TRUE(error.endsWith("can't be created: Not a directory")) << error.toStdString();
  error.clear();
  // A null Image fails before any folder is made: the last check shows "x" was never created.
  EXPECT_TRUE(PhotoLibrary(dir.filePath("x")).save(Image(), &error).isEmpty());
  EXPECT_EQ(error, "There is no picture to save.");
  EXPECT_EQ(entriesIn(dir.path()), QStringList{"not-a-folder"});
}

TEST(PhotoLibrary, AReadOnlyFolderSaysSoAndLeavesNoFile) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("ro");
  ASSERT_TRUE(QDir().mkpath(folder));
  // The owner may read and enter the folder but not write to it.
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  QString error;
  {
    // With DAC override or read-search capabilities, as when run as root, the write would succeed.
    // The guard lowers them for this thread inside the block.
    const test::PermissionsBindThisThread asUser;
    EXPECT_TRUE(PhotoLibrary(folder).save(test::opaquePhoto(), &error).isEmpty());
  }
  EXPECT_TRUE(error.endsWith(": Permission denied")) << error.toStdString();
  EXPECT_TRUE(entriesIn(folder).isEmpty());
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(PhotoLibrary, AFullDiskSaysSoAndLeavesNoFile) {
  QTemporaryDir dir;
  // Fails after the first part of the picture reached the disk.
  const FullDisk full(4096);
  // Both the JPEG and PNG paths hit the limit. The folder must stay empty, so the partial
  // temporary is removed as well.
  for (const Image &image : {test::opaquePhoto(), test::halfTransparentPhoto()}) {
    QString error;
    EXPECT_TRUE(PhotoLibrary(dir.path()).save(image, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("The picture can't be saved in \"%1\": No space left on device")
                         .arg(dir.path()));
    EXPECT_TRUE(entriesIn(dir.path()).isEmpty());
  }
}

TEST(PhotoLibrary, AKilledSaveLeavesNoPictureAndTheNextSaveClearsItsTemporary) {
  QTemporaryDir dir;
  // A helper program saves a large picture into the library; it is killed as
  // soon as the picture's data is being written.
  QProcess saver;
  saver.start(QCoreApplication::applicationDirPath() + "/parvello-test-saver", {dir.path()});
  ASSERT_TRUE(saver.waitForStarted());
  // Waits until a temporary exists and has data, so the kill lands mid-write rather than before
  // writing or after the rename.
  const bool writing = test::processEventsUntil(
      [&] {
        const QStringList temporaries = temporariesIn(dir.path());
        return !temporaries.isEmpty() && QFileInfo(dir.filePath(temporaries.first())).size() > 0;
      },
      30000);
  saver.kill();
  saver.waitForFinished();
  // The check comes after the kill so the helper is never left running. Its stderr shows why it
  // stopped if it never got to writing.
  ASSERT_TRUE(writing) << saver.readAllStandardError().toStdString();
  EXPECT_TRUE(picturesIn(dir.path()).isEmpty());
  // The killed save leaves exactly one temporary and no named picture.
  EXPECT_EQ(temporariesIn(dir.path()).size(), 1);

  QString error;
  const QString path = PhotoLibrary(dir.path()).save(test::opaquePhoto(), &error);
  ASSERT_FALSE(path.isEmpty()) << error.toStdString();
  // The only entry afterwards is the new picture, so this save removed the abandoned temporary.
  EXPECT_EQ(entriesIn(dir.path()), QStringList{QFileInfo(path).fileName()});
}

TEST(PhotoLibrary, SaveAsReplacesTheChosenFileInOneStep) {
  QTemporaryDir dir;
  const QString target = dir.filePath("chosen.png");
  ASSERT_TRUE(test::writeBytes(target, "the old file"));
  const QByteArray native = QFile::encodeName(target);
  // Mode 0604 must survive each replacement, so writeFile keeps the old file's permissions.
  ASSERT_EQ(::chmod(native.constData(), 0604), 0);
  // Writing through link.png must replace chosen.png and leave link.png a symlink.
  ASSERT_TRUE(QFile::link(target, dir.filePath("link.png")));
  for (const QString &path : {target, dir.filePath("link.png")}) {
    QString error;
    ASSERT_TRUE(PhotoLibrary::writeFile(test::halfTransparentPhoto(), path, &error))
        << error.toStdString();
    EXPECT_EQ(QImageReader(target).size(), QSize(90, 120));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.png")).isSymLink());
    struct stat info {};
    ASSERT_EQ(::stat(native.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
    EXPECT_EQ(entriesIn(dir.path()), (QStringList{"chosen.png", "link.png"}));
  }
  // A failed write leaves the chosen file as it was.
  const QByteArray before = [&] {
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  const FullDisk full(100);
  QString error;
  EXPECT_FALSE(PhotoLibrary::writeFile(test::opaquePhoto(), target, &error));
  EXPECT_TRUE(error.endsWith(": No space left on device")) << error.toStdString();
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{"chosen.png", "link.png"}));
}

TEST(PhotoLibrary, SavesCarryThePhotosMetadata) {
  QTemporaryDir dir;
  const PhotoMetadata metadata({{"Exif.Image.Model", 2, "X-T30"},
                                {"Exif.Photo.DateTimeOriginal", 2, "2024:05:01 10:30:15"}});
  const QString saved = PhotoLibrary(dir.path()).save(test::opaquePhoto().withMetadata(metadata));
  const QString chosen = dir.filePath("chosen.png");
  ASSERT_TRUE(PhotoLibrary::writeFile(test::halfTransparentPhoto().withMetadata(metadata), chosen));
  // The JPEG from save and the PNG from writeFile must both still carry DateTimeOriginal.
  for (const QString &path : {saved, chosen}) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    const Exiv2::ExifData &exif = image->exifData();
    const auto date = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
    ASSERT_NE(date, exif.end()) << path.toStdString();
    EXPECT_EQ(date->toString(), "2024:05:01 10:30:15");
  }
}

TEST(PhotoLibrary, SaveAsNeverReplacesADeviceOrAFifo) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.jpg");
  // A fifo, reached directly or through a symlink, must be refused by its type.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(fifo, dir.filePath("link.jpg")));
  for (const QString &path : {fifo, dir.filePath("link.jpg")}) {
    QString error;
    EXPECT_FALSE(PhotoLibrary::writeFile(test::opaquePhoto(), path, &error));
    EXPECT_TRUE(error.contains("not a regular file")) << error.toStdString();
  }
  struct stat info {};
  // lstat shows pipe.jpg is still a fifo and was not replaced by a regular file.
  ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{"link.jpg", "pipe.jpg"}));
}

TEST(StagedFile, ClearsOnlyTheTemporariesNobodyIsWriting) {
  QTemporaryDir dir;
  // `live` holds an open temporary, which removeAbandoned must leave alone.
  StagedFile live(dir.path());
  ASSERT_TRUE(live.isOpen());
  ASSERT_EQ(live.device()->write("data"), 4);
  // An abandoned temporary (nobody holds its lock) and files that are not ours.
  const QString abandoned = dir.filePath(".parvello-partial-abandoned");
  ASSERT_TRUE(test::writeBytes(abandoned, "half a picture"));
  ASSERT_TRUE(test::writeBytes(dir.filePath(".hidden"), "someone else's"));
  ASSERT_TRUE(test::writeBytes(dir.filePath("photo.jpg"), "a picture"));
  const QStringList before = temporariesIn(dir.path());
  // The two temporaries are live's own and the abandoned one.
  ASSERT_EQ(before.size(), 2);

  StagedFile::removeAbandoned(dir.path());
  EXPECT_FALSE(QFile::exists(abandoned));
  // The three remaining entries are live's temporary, .hidden and photo.jpg.
  EXPECT_EQ(entriesIn(dir.path()).size(), 3);
  // Claiming an existing name gives NameTaken and leaves that file as it was. A free name gives
  // Done, and the written "data" then appears there.
  EXPECT_EQ(live.claim(dir.filePath("photo.jpg")), StagedFile::Claim::NameTaken);
  EXPECT_EQ(live.claim(dir.filePath("new.jpg")), StagedFile::Claim::Done);
  QFile claimed(dir.filePath("new.jpg"));
  ASSERT_TRUE(claimed.open(QIODevice::ReadOnly));
  EXPECT_EQ(claimed.readAll(), "data");
  EXPECT_TRUE(temporariesIn(dir.path()).isEmpty());
}
