#pragma once

#include <QStringList>

#include <functional>

namespace parvello {

class CliIo;

// Exit status of parvello-cli.
enum ExitCode : int {
  ExitOk = 0,
  ExitUsage = 1,     // unknown command, tool or name; wrong arguments; bad value
  ExitBadInput = 2,  // an input file is missing, unreadable, corrupt or unusable
  ExitBadOutput = 3, // the output cannot be written or would replace an input
  ExitNoPerson = 4   // cutout: the photo shows no person (nothing written)
};

// One subcommand: its name, argument synopsis, one-line summary and body.
// The body gets exactly `arguments` words (any number for kOptions, which
// the body checks itself) and returns an ExitCode.
struct CliCommand {
  QString name;
  QString synopsis;
  QString summary;
  static constexpr int kOptions = -1;
  int arguments = 0;
  std::function<int(const QStringList &args, CliIo &io)> run;

  // The name followed by the synopsis.
  QString usage() const { return synopsis.isEmpty() ? name : name + ' ' + synopsis; }
};

} // namespace parvello
