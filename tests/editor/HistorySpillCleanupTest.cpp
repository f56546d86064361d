// The folders the history spills to go away with their process: when a
// signal ends it, and at the next start of the app or the command-line tool
// when it was killed outright, but never while their process runs. Real
// processes in a private temporary folder, ended by real signals.
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

using namespace parvello;
using namespace parvello::test;

namespace {

QString program(const QString &name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

QStringList spillFolders(const QString &temp) {
  return QDir(temp).entryList({"parvello-history-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

QStringList stateFiles(const QString &folder) {
  return QDir(folder).entryList({"state-*.raw"}, QDir::Files);
}

// Everything the tested processes put in the temporary folder goes to `temp`.
void useTemporaryFolder(QProcess &process, const QString &temp) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", temp);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_CONFIG_HOME", temp + "/config");
  process.setProcessEnvironment(environment);
}

// Starts the history process in `mode` ("app" or "cli") and waits until it
// has states on disk.
void startHistorian(QProcess &process, const char *mode, const QString &temp) {
  useTemporaryFolder(process, temp);
  process.start(program("parvello-test-historian"), {QString::fromLatin1(mode)});
  QElapsedTimer timer;
  timer.start();
  while (!process.readAllStandardOutput().contains("spilled") && timer.elapsed() < 30000)
    process.waitForReadyRead(100);
  ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
}

// The folder of the running process `pid`.
QString folderOf(qint64 pid, const QString &temp) {
  const QStringList mine = spillFolders(temp).filter(QStringLiteral("-%1-").arg(pid));
  return mine.size() == 1 ? temp + QLatin1Char('/') + mine.first() : QString();
}

bool waitUntil(const std::function<bool()> &done, int ms = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms)
    QThread::msleep(20);
  return done();
}

void makeOlder(const QString &path, int seconds) {
  const timeval then{std::time(nullptr) - seconds, 0};
  const timeval times[2] = {then, then};
  ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

// The id of a process that has ended.
qint64 endedProcessId() {
  QProcess done;
  done.start("true", {});
  done.waitForFinished();
  return done.processId() ? done.processId() : 999999;
}

} // namespace

TEST(HistorySpillCleanup, ASignalEndsTheProcessAndItsFolderGoes) {
  struct Case {
    const char *mode;
    int signal;
  };
  const Case cases[] = {{"app", SIGTERM}, {"app", SIGINT}, {"app", SIGHUP},
                        {"cli", SIGTERM}, {"cli", SIGINT}, {"cli", SIGHUP}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + strsignal(c.signal));
    QTemporaryDir temp;
    QProcess historian;
    startHistorian(historian, c.mode, temp.path());
    const QString folder = folderOf(historian.processId(), temp.path());
    ASSERT_FALSE(folder.isEmpty()) << spillFolders(temp.path()).join(' ').toStdString();
    EXPECT_EQ(stateFiles(folder).size(), 2);

    ::kill(pid_t(historian.processId()), c.signal);
    ASSERT_TRUE(historian.waitForFinished(30000));
    // It ends by the signal, as its parent expects, and leaves nothing.
    EXPECT_EQ(historian.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(spillFolders(temp.path()), QStringList());
  }
}

TEST(HistorySpillCleanup, TheNextStartRemovesTheFoldersOfKilledProcessesOnly) {
  QTemporaryDir temp;
  QProcess killed, running;
  startHistorian(killed, "cli", temp.path());
  startHistorian(running, "app", temp.path());
  const QString killedFolder = folderOf(killed.processId(), temp.path());
  const QString runningFolder = folderOf(running.processId(), temp.path());
  ASSERT_FALSE(killedFolder.isEmpty());
  ASSERT_FALSE(runningFolder.isEmpty());
  ::kill(pid_t(killed.processId()), SIGKILL);
  ASSERT_TRUE(killed.waitForFinished(30000));
  ASSERT_TRUE(QDir(killedFolder).exists()) << "kill -9 leaves the folder";

  QProcess cli;
  useTemporaryFolder(cli, temp.path());
  cli.start(program("parvello-cli"), {"list"});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0);
  EXPECT_FALSE(QDir(killedFolder).exists());
  EXPECT_TRUE(QDir(runningFolder).exists());
  EXPECT_EQ(stateFiles(runningFolder).size(), 2) << "a running process keeps its states";

  ::kill(pid_t(running.processId()), SIGTERM);
  ASSERT_TRUE(running.waitForFinished(30000));
  EXPECT_EQ(spillFolders(temp.path()), QStringList());
}

TEST(HistorySpillCleanup, TheAppSweepsAtStartAndEndsCleanlyOnSigterm) {
  QTemporaryDir temp;
  QProcess killed;
  startHistorian(killed, "app", temp.path());
  const QString killedFolder = folderOf(killed.processId(), temp.path());
  ASSERT_FALSE(killedFolder.isEmpty());
  ::kill(pid_t(killed.processId()), SIGKILL);
  ASSERT_TRUE(killed.waitForFinished(30000));

  QProcess app;
  useTemporaryFolder(app, temp.path());
  ASSERT_TRUE(QDir(temp.path()).mkdir("library"));
  app.start(program("parvello"), {"--library", temp.path() + "/library"});
  ASSERT_TRUE(app.waitForStarted());
  EXPECT_TRUE(waitUntil([&] { return !QDir(killedFolder).exists(); }));
  EXPECT_EQ(app.state(), QProcess::Running) << app.readAllStandardError().toStdString();

  ::kill(pid_t(app.processId()), SIGTERM);
  ASSERT_TRUE(app.waitForFinished(30000));
  EXPECT_EQ(app.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(spillFolders(temp.path()), QStringList());
}

TEST(HistorySpillCleanup, AFolderWithoutItsLockIsRemovedOnlyWhenItsOwnerIsSurelyGone) {
  QTemporaryDir temp;
  const qint64 gone = endedProcessId();
  const qint64 alive = QCoreApplication::applicationPid();
  struct Case {
    QString name;
    int ageSeconds;
    bool kept;
  };
  const Case cases[] = {
      {QStringLiteral("parvello-history-%1-Aa0001").arg(gone), 600, false},
      // Its owner may be about to lock it.
      {QStringLiteral("parvello-history-%1-Aa0002").arg(gone), 0, true},
      {QStringLiteral("parvello-history-%1-Aa0003").arg(alive), 600, true},
      // An older build's folder: no process id in the name.
      {QStringLiteral("parvello-history-Aa0004"), 600, false},
      // Not a history folder.
      {QStringLiteral("parvello-other-%1-Aa0005").arg(gone), 600, true},
  };
  for (const Case &c : cases) {
    const QString folder = temp.filePath(c.name);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile state(folder + "/state-0.raw");
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write("pixels");
    state.close();
    makeOlder(folder, c.ageSeconds);
  }
  // A folder whose lock is held by a running process (this one), however old.
  const QString locked = temp.filePath(QStringLiteral("parvello-history-%1-Aa0006").arg(gone));
  ASSERT_TRUE(QDir().mkpath(locked));
  const int lockFd = ::open(QFile::encodeName(locked + "/owner.lock").constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lockFd, 0);
  ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
  makeOlder(locked, 600);
  // A link with the folders' name leads elsewhere: neither it nor what it
  // leads to is touched.
  ASSERT_TRUE(QDir().mkpath(temp.filePath("elsewhere")));
  QFile precious(temp.filePath("elsewhere/precious"));
  ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
  precious.close();
  ASSERT_TRUE(QFile::link(temp.filePath("elsewhere"), temp.filePath("parvello-history-link")));

  QProcess cli;
  useTemporaryFolder(cli, temp.path());
  cli.start(program("parvello-cli"), {"list"});
  ASSERT_TRUE(cli.waitForFinished(60000));

  for (const Case &c : cases)
    EXPECT_EQ(QDir(temp.filePath(c.name)).exists(), c.kept) << c.name.toStdString();
  EXPECT_TRUE(QDir(locked).exists());
  EXPECT_TRUE(QFileInfo(temp.filePath("parvello-history-link")).isSymLink());
  EXPECT_TRUE(QFile::exists(temp.filePath("elsewhere/precious")));
  ::close(lockFd);
}
