// A kill at any moment of a draft write leaves a draft that loads whole:
// the one before the write, or the one it wrote.
#include "TestSupport.h"

#include "canvas/DraftFile.h"
#include "services/DraftFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace parvello;

TEST(DraftKill, AKilledWriterAlwaysLeavesALoadableDraft) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("draft");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString program = QCoreApplication::applicationDirPath() + "/parvello-test-drafter";
  QRandomGenerator random(20261217);
  int newestGeneration = -1;
  constexpr int kKills = 60;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    QProcess drafter;
    drafter.start(program, {folder});
    QElapsedTimer timer;
    timer.start();
    while (!drafter.readAllStandardOutput().contains("first") && timer.elapsed() < 30000)
      drafter.waitForReadyRead(50);
    ASSERT_EQ(drafter.state(), QProcess::Running) << drafter.readAllStandardError().toStdString();
    // Anywhere in a write: the pictures, the thumbnail, the description or
    // the clean-up after it.
    QThread::usleep(random.bounded(1000, 300000));
    drafter.kill(); // SIGKILL
    ASSERT_TRUE(drafter.waitForFinished(30000));

    const DraftFile::Loaded loaded = DraftFile::read(folder);
    ASSERT_TRUE(loaded.draft) << loaded.message.toStdString();
    const Draft &draft = *loaded.draft;
    for (const QString &name : draft.pictures()) {
      QString error;
      EXPECT_FALSE(DraftFile::readPicture(folder, name, &error).isNull()) << error.toStdString();
    }
    // The committed picture is the generation its name says.
    const int generation = draft.current.section('-', 1).section('.', 0, 0).toInt();
    const Image current = DraftFile::readPicture(folder, draft.current);
    EXPECT_EQ(qRed(current.qimage().pixel(0, 0)), generation % 256);
    EXPECT_EQ(qGreen(current.qimage().pixel(17, 0)), (17 + generation) % 256);
    EXPECT_EQ(draft.stickers.size(), 1500u);
    EXPECT_EQ(draft.stickers.back().rotation, generation) << "the description is the one written";
    newestGeneration = std::max(newestGeneration, generation);
  }
  EXPECT_GT(newestGeneration, 0) << "no kill came after a draft replaced another";
}
