#pragma once

#include <QStringList>

namespace parvello::test {

// Exit status (-1 for a crash) and output of one parvello-cli run.
struct CliRun {
  int code = -1;
  QString out, err;
};

// Runs build/bin/parvello-cli (next to the test program) in `dir`.
CliRun runCli(const QStringList &args, const QString &dir);

} // namespace parvello::test
