#pragma once

#include "cli/CliCommand.h"

#include <QTextStream>

#include <vector>

namespace parvello {

// The subcommands of parvello-cli and the dispatcher that parses the
// command line, prints help and runs one of them.
class CommandTable {
public:
  static const std::vector<CliCommand> &commands();

  // Runs the command line (arguments without the program name) and returns
  // the exit status.
  // The command `arguments` (the program's, without its name) runs is one
  // that drives the editor's screen and so needs a widget application.
  static bool needsWidgets(const QStringList &arguments);
  static int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

  static QString help();
};

} // namespace parvello
