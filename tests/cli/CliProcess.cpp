/*
 * Starts parvello-cli from the test program's folder in a given working directory, waits up to a
 * minute, and returns its exit code and UTF-8 output.
 */
#include "CliProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace parvello::test {

CliRun runCli(const QStringList &args, const QString &dir) {
  QProcess process;
  process.setWorkingDirectory(dir);
  process.start(QCoreApplication::applicationDirPath() + "/parvello-cli", args);
  EXPECT_TRUE(process.waitForFinished(60000)) << args.join(' ').toStdString();
  // A crash reports -1, a code no test expects.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

} // namespace parvello::test
