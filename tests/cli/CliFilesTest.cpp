/*
 * Runs the parvello-cli binary found next to the test executable in a fresh temporary folder and
 * checks its exit code, its stderr line and which files the folder holds afterwards. Exit code 2
 * marks unusable input and 3 a failed or refused write. The child-process hook sets limits or
 * permissions between fork and exec. The cases cover damaged or odd inputs, failing writes, killed
 * runs, links, FIFOs, devices, read-only outputs, JPEG size limits and which metadata survives.
 */
#include "FileAccess.h"
#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

using namespace parvello;

namespace {

// code is -1 when the process did not exit normally, for example when it crashed or was killed;
// err holds all of stderr.
struct CliRun {
  int code = -1;
  QString err;
};

QString cliProgram() {
  return QCoreApplication::applicationDirPath() + "/parvello-cli";
}

// Every entry of a folder, hidden ones included.
QStringList entriesIn(const QString &folder) {
  // Sorted by name, so whole-folder listings can be compared as lists; hidden entries are included
  // so leftover temporaries show up.
  return QDir(folder).entryList(
      QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

class CliFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Every test starts with a 120 x 160 in.png in its own folder.
    ASSERT_TRUE(test::makeTestPhoto(120, 160).save(path("in.png")));
  }
  QString path(const QString &name) const { return dir.filePath(name); }

  // Runs parvello-cli in the test's folder; `inChild` runs in the child
  // before the program starts.
  CliRun run(const QStringList &args, std::function<void()> inChild = {}) {
    QProcess process;
    // Relative paths in args resolve inside the test folder.
    process.setWorkingDirectory(dir.path());
    if (inChild)
      process.setChildProcessModifier(inChild);
    process.start(cliProgram(), args);
    EXPECT_TRUE(process.waitForFinished(60000)) << args.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(CliFilesTest, RefusesDamagedAndOddInputsAndWritesNothing) {
  const QByteArray jpeg = test::encodedPhoto(test::makeTestPhoto(240, 160), "jpeg", 90);
  ASSERT_TRUE(test::writeBytes(path("cut-1000.jpg"), jpeg.left(1000)));
  ASSERT_TRUE(test::writeBytes(path("cut-half.jpg"), jpeg.left(jpeg.size() / 2)));
  ASSERT_TRUE(test::writeBytes(path("cut-90.jpg"), jpeg.left(jpeg.size() * 9 / 10)));
  // A BMP holding only a header that claims 9000 x 9000.
  ASSERT_TRUE(test::writeBytes(path("short.bmp"), test::bmpHeaderOnly(9000, 9000)));
  ASSERT_TRUE(test::writeBytes(path("drawing.svg"), test::svg(9000, 9000)));
  // A folder and a FIFO given image names, so the check cannot rest on the file extension.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
  const struct {
    const char *input;
    QString message;
  } cases[] = {
      {"cut-1000.jpg", "The photo file is damaged."},
      {"cut-half.jpg", "The photo file is damaged."},
      {"cut-90.jpg", "The photo file is damaged."},
      {"short.bmp", "The photo file is damaged."},
      {"drawing.svg", "\"drawing.svg\" is not a photo."},
      {"folder.png", "\"folder.png\" is a folder."},
      {"pipe.png", "\"pipe.png\" is not a regular file."},
  };
  for (const auto &c : cases) {
    const CliRun r = run({"adjust", "brightness", "0.2", c.input, "out.png"});
    EXPECT_EQ(r.code, 2) << c.input;
    EXPECT_EQ(r.err.trimmed(),
              QStringLiteral("parvello-cli: cannot use input \"%1\": %2").arg(c.input, c.message));
    // A refused input must never leave an output behind.
    EXPECT_FALSE(QFileInfo::exists(path("out.png"))) << c.input;
  }
}

TEST_F(CliFilesTest, AWriteThatFailsMidwayGivesTheReasonAndLeavesNothing) {
  // The file size limit makes the kernel refuse the write after 16 KB.
  const CliRun r = run({"adjust", "brightness", "0.2", "in.png", "out.bmp"}, [] {
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead of
    // killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // A 120 x 160 BMP needs about 57600 bytes of pixels, well past 16384, so the write is cut
    // short partway.
    const rlimit limit{16 * 1024, 16 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err.trimmed(), "parvello-cli: cannot write \"out.bmp\": File too large");
  // Only the input remains: neither the output nor its temporary is left behind.
  EXPECT_EQ(entriesIn(dir.path()), QStringList{"in.png"});
}

TEST_F(CliFilesTest, AReadOnlyFolderGivesTheReasonAndLeavesNothing) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
  ASSERT_TRUE(QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner));
  const CliRun r =
      run({"adjust", "brightness", "0.2", "in.png", "ro/out.png"}, test::permissionsBindThisChild);
  // Write permission is restored so the temporary folder can be removed afterwards.
  QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err.trimmed(), "parvello-cli: cannot write \"ro/out.png\": Permission denied");
  EXPECT_TRUE(entriesIn(path("ro")).isEmpty());
}

TEST_F(CliFilesTest, AKilledRunLeavesNoOutputAndTheNextRunClearsItsTemporary) {
  // Noise: a PNG that takes seconds to compress.
  QImage noise(4000, 3000, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y)
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.scanLine(y)),
                                          noise.width());
  ASSERT_TRUE(noise.save(path("noise.bmp")));
  QProcess process;
  process.setWorkingDirectory(dir.path());
  process.start(cliProgram(), {"adjust", "brightness", "0.2", "noise.bmp", "out.png"});
  ASSERT_TRUE(process.waitForStarted());
  QString temporary;
  // Polls until a hidden temporary holding some bytes appears, for up to 30 seconds.
  const bool writing = test::processEventsUntil(
      [&] {
        for (const QString &name : entriesIn(dir.path()))
          if (name.startsWith(".parvello-partial-") && QFileInfo(path(name)).size() > 0)
            temporary = name;
        return !temporary.isEmpty();
      },
      30000);
  // kill() sends SIGKILL, so the CLI gets no chance to remove its temporary.
  process.kill();
  process.waitForFinished();
  ASSERT_TRUE(writing) << process.readAllStandardError().toStdString();
  // The temporary starts with a dot, so it sorts ahead of in.png, and out.png must not exist.
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{temporary, "in.png", "noise.bmp"}));

  // A later run into the same folder must remove the stale temporary as well as write its own
  // output.
  const CliRun next = run({"adjust", "brightness", "0.2", "in.png", "out.png"});
  EXPECT_EQ(next.code, 0) << next.err.toStdString();
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{"in.png", "noise.bmp", "out.png"}));
}

TEST_F(CliFilesTest, ReplacesAnExistingOutputWhole) {
  ASSERT_TRUE(test::writeBytes(path("out.png"), "an older result"));
  const CliRun r = run({"adjust", "brightness", "0.2", "in.png", "out.png"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(QImage(path("out.png")).size(), QSize(120, 160));
  // A replaced file leaves no temporary or backup beside it.
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{"in.png", "out.png"}));
}

TEST_F(CliFilesTest, NeverReplacesAFifoOrALinkToOne) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.jpg")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("pipe.jpg", path("out.jpg")));
  ASSERT_TRUE(QFile::link("nothing.jpg", path("dangling.jpg")));
  // A FIFO, a link to that FIFO and a dangling link are all refused with exit code 3, and the
  // message names the output.
  for (const QString output : {"pipe.jpg", "out.jpg", "dangling.jpg"}) {
    const CliRun r = run({"adjust", "brightness", "0.2", "in.png", output});
    EXPECT_EQ(r.code, 3) << output.toStdString();
    EXPECT_TRUE(r.err.contains(output)) << r.err.toStdString();
  }
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(path("pipe.jpg")).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(QFileInfo(path("out.jpg")).isSymLink());
  // The dangling link's target must not have been created through the link.
  EXPECT_FALSE(QFileInfo::exists(path("nothing.jpg")));
}

TEST_F(CliFilesTest, NeverReplacesADeviceBehindALink) {
  // Skipped for non-root users, since mknod of a character device needs root.
  if (::geteuid() != 0)
    GTEST_SKIP() << "making a device node takes root";
  // The same device as /dev/null.
  ASSERT_EQ(
      ::mknod(QFile::encodeName(path("device.jpg")).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_TRUE(QFile::link("device.jpg", path("out.jpg")));
  const CliRun r = run({"adjust", "brightness", "0.2", "in.png", "out.jpg"});
  EXPECT_EQ(r.code, 3);
  EXPECT_TRUE(r.err.contains("not a regular file")) << r.err.toStdString();
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(path("device.jpg")).constData(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// The write goes through the link: the target gets the new picture, and out.png stays a link.
TEST_F(CliFilesTest, ReplacesTheFileALinkPointsAtAndKeepsTheLink) {
  ASSERT_TRUE(test::writeBytes(path("target.png"), "an older result"));
  ASSERT_TRUE(QFile::link("target.png", path("out.png")));
  const CliRun r = run({"adjust", "brightness", "0.2", "in.png", "out.png"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(QFileInfo(path("out.png")).isSymLink());
  EXPECT_EQ(QImage(path("target.png")).size(), QSize(120, 160));
}

TEST_F(CliFilesTest, RefusesAReadOnlyOutputUnlessForced) {
  ASSERT_TRUE(test::writeBytes(path("out.png"), "an older result"));
  // Mode 0444 makes the existing output read-only for everyone.
  ASSERT_EQ(::chmod(QFile::encodeName(path("out.png")).constData(), 0444), 0);
  const CliRun refused = run({"adjust", "brightness", "0.2", "in.png", "out.png"});
  EXPECT_EQ(refused.code, 3);
  EXPECT_TRUE(refused.err.contains("read-only")) << refused.err.toStdString();
  QFile kept(path("out.png"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "an older result");
  // --force comes before the subcommand and lets the read-only file be replaced.
  const CliRun forced = run({"--force", "adjust", "brightness", "0.2", "in.png", "out.png"});
  EXPECT_EQ(forced.code, 0) << forced.err.toStdString();
  EXPECT_EQ(QImage(path("out.png")).size(), QSize(120, 160));
}

TEST_F(CliFilesTest, AJpegTooLargeForTheFormatIsRefusedWithTheReason) {
  // 70000 rows is past the 65,500 limit the message names, while PNG takes the same picture.
  QImage tall(1, 70000, QImage::Format_RGB32);
  tall.fill(qRgb(90, 120, 200));
  ASSERT_TRUE(tall.save(path("tall.png")));
  const CliRun jpeg = run({"adjust", "brightness", "0.2", "tall.png", "out.jpg"});
  EXPECT_EQ(jpeg.code, 3);
  EXPECT_TRUE(
      jpeg.err.contains("JPEG pictures can be at most 65,500 pixels wide or tall; save as PNG"))
      << jpeg.err.toStdString();
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{"in.png", "tall.png"}));
  const CliRun png = run({"adjust", "brightness", "0.2", "tall.png", "out.png"});
  EXPECT_EQ(png.code, 0) << png.err.toStdString();
  EXPECT_EQ(QImage(path("out.png")).size(), QSize(1, 70000));
}

TEST_F(CliFilesTest, OutputsKeepThePhotosDateAndCameraButNotItsLocation) {
  ASSERT_TRUE(test::writeBytes(path("camera.jpg"), test::cameraJpeg(test::makeTestPhoto(90, 120))));
  const QStringList runs[] = {{"adjust", "brightness", "0.2", "camera.jpg", "adjusted.jpg"},
                              {"edit", "camera.jpg", "edited.jpg", "--look", "Parvello3"}};
  for (const QStringList &args : runs) {
    const CliRun r = run(args);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The output argument is at index 2 for edit and index 4 for adjust.
    const QString output = path(args[args[0] == "edit" ? 2 : 4]);
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Exiv2 reads the metadata straight from the bytes in memory.
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()));
    image->readMetadata();
    const Exiv2::ExifData &exif = image->exifData();
    const auto date = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
    ASSERT_NE(date, exif.end()) << output.toStdString();
    EXPECT_EQ(date->toString(), "2024:05:01 10:30:15");
    const auto model = exif.findKey(Exiv2::ExifKey("Exif.Image.Model"));
    ASSERT_NE(model, exif.end());
    EXPECT_EQ(model->toString(), "X-T30");
    // The location must be removed from the output, while the date and camera model above are
    // kept.
    EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude")), exif.end());
  }
}
