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
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

using namespace parvello;

namespace {

struct CliRun {
  int code = -1;
  QString err;
};

QString cliProgram() {
  return QCoreApplication::applicationDirPath() + "/parvello-cli";
}

// Every entry of a folder, hidden ones included.
QStringList entriesIn(const QString &folder) {
  return QDir(folder).entryList(
      QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

class CliFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(test::makeTestPhoto(120, 160).save(path("in.png")));
  }
  QString path(const QString &name) const { return dir.filePath(name); }

  // Runs parvello-cli in the test's folder; `inChild` runs in the child
  // before the program starts.
  CliRun run(const QStringList &args, std::function<void()> inChild = {}) {
    QProcess process;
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
  ASSERT_TRUE(test::writeBytes(path("short.bmp"), test::bmpHeaderOnly(9000, 9000)));
  ASSERT_TRUE(test::writeBytes(path("drawing.svg"), test::svg(9000, 9000)));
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
    EXPECT_FALSE(QFileInfo::exists(path("out.png"))) << c.input;
  }
}

TEST_F(CliFilesTest, AWriteThatFailsMidwayGivesTheReasonAndLeavesNothing) {
  // The file size limit makes the kernel refuse the write after 16 KB.
  const CliRun r = run({"adjust", "brightness", "0.2", "in.png", "out.bmp"}, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16 * 1024, 16 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err.trimmed(), "parvello-cli: cannot write \"out.bmp\": File too large");
  EXPECT_EQ(entriesIn(dir.path()), QStringList{"in.png"});
}

TEST_F(CliFilesTest, AReadOnlyFolderGivesTheReasonAndLeavesNothing) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
  ASSERT_TRUE(QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner));
  const CliRun r =
      run({"adjust", "brightness", "0.2", "in.png", "ro/out.png"}, test::permissionsBindThisChild);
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
  const bool writing = test::processEventsUntil(
      [&] {
        for (const QString &name : entriesIn(dir.path()))
          if (name.startsWith(".parvello-partial-") && QFileInfo(path(name)).size() > 0)
            temporary = name;
        return !temporary.isEmpty();
      },
      30000);
  process.kill();
  process.waitForFinished();
  ASSERT_TRUE(writing) << process.readAllStandardError().toStdString();
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{temporary, "in.png", "noise.bmp"}));

  const CliRun next = run({"adjust", "brightness", "0.2", "in.png", "out.png"});
  EXPECT_EQ(next.code, 0) << next.err.toStdString();
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{"in.png", "noise.bmp", "out.png"}));
}

TEST_F(CliFilesTest, ReplacesAnExistingOutputWhole) {
  ASSERT_TRUE(test::writeBytes(path("out.png"), "an older result"));
  const CliRun r = run({"adjust", "brightness", "0.2", "in.png", "out.png"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(QImage(path("out.png")).size(), QSize(120, 160));
  EXPECT_EQ(entriesIn(dir.path()), (QStringList{"in.png", "out.png"}));
}
