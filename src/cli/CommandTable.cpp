/*
 * Builds the list of parvello-cli subcommands once and serves it to the help text, to the widget
 * check and to the dispatcher. run reads the global options that come before the command name,
 * then finds the command by name. It answers a per-command --help, checks the argument count
 * unless the command counts its own arguments, and hands the remaining words and a CliIo to the
 * command's function. Every failure goes through CliIo::fail with one of the Exit statuses that
 * help lists.
 */
#include "cli/CommandTable.h"

#include "cli/AdjustCommand.h"
#include "cli/AliasCommand.h"
#include "cli/CliIo.h"
#include "cli/CutoutCommand.h"
#include "cli/DraftCommand.h"
#include "cli/EditCommand.h"
#include "cli/ListCommand.h"
#include "cli/RunCommand.h"
#include "services/Assets.h"

namespace parvello {

const std::vector<CliCommand> &CommandTable::commands() {
  // A function-local static, so the lambda runs on the first call only; the order here is the
  // order help prints the commands and run searches them.
  static const std::vector<CliCommand> table = [] {
    std::vector<CliCommand> list = {ListCommand::command(), RunCommand::command(),
                                    AdjustCommand::command()};
    // The alias commands sit between adjust and cutout, in the order AliasCommand gives them.
    for (CliCommand &alias : AliasCommand::commands())
      list.push_back(std::move(alias));
    list.push_back(CutoutCommand::command());
    list.push_back(EditCommand::command());
    list.push_back(DraftCommand::command());
    return list;
  }();
  return table;
}

QString CommandTable::help() {
  QString text =
      QStringLiteral("Usage: parvello-cli [--assets DIR] [--force] COMMAND ARGUMENTS...\n"
                     "\n"
                     "Runs Parvello's picture operations on files. IN is never changed; OUT is\n"
                     "written completely or not at all, in the format of its suffix (.png keeps\n"
                     "transparency, .jpg does not). `list` shows every operation that `run`\n"
                     "can apply; the other commands are short forms of common runs.\n"
                     "\n"
                     "Commands:\n");
  // Each command takes two lines: its usage indented by two spaces, its summary by six.
  for (const CliCommand &c : commands())
    text += QStringLiteral("  %1\n      %2\n").arg(c.usage(), c.summary);
  text += QStringLiteral(
      "\n"
      "Options:\n"
      "  --assets DIR   folder of named looks and effects (default: PARVELLO_ASSETS,\n"
      "                 else the assets folder next to the program)\n"
      "  -f, --force    replace an OUT that is read-only\n"
      "  -h, --help     this text; COMMAND --help shows one command\n"
      "\n"
      "Exit status: 0 done; 1 usage error (unknown command, tool or name, wrong\n"
      "arguments, bad value); 2 an input is missing, unreadable or unusable;\n"
      "3 the output cannot be written, would overwrite an input, is read-only\n"
      "(without --force) or is no regular file (a device or FIFO, also behind a link).\n");
  return text;
}

bool CommandTable::needsWidgets(const QStringList &arguments) {
  // Follows run's reading of the line: any word beginning with '-' is a global option, and
  // --assets also swallows the word after it. The first other word is the command name. For
  // example, "--assets x edit a b" skips "x" and answers true; with --assets as the last word the
  // loop ends and the answer is false.
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--assets") {
      ++i; // its folder
      continue;
    }
    if (!arguments[i].startsWith('-'))
      return arguments[i] == EditCommand::command().name ||
             arguments[i] == DraftCommand::command().name;
  }
  return false;
}

int CommandTable::run(const QStringList &arguments, QTextStream &out, QTextStream &err) {
  CliIo io(out, err);
  QStringList args = arguments;
  // Global options count only before the command name; later dashes belong to the command.
  while (!args.isEmpty() && args.first().startsWith('-')) {
    const QString option = args.takeFirst();
    if (option == "-h" || option == "--help") {
      out << help();
      return ExitOk;
    }
    if (option == "-f" || option == "--force") {
      io.setReplaceReadOnly(true);
      continue;
    }
    // Applied at once, so the asset root is set before any command runs; --assets with no folder
    // after it falls through to the unknown-option error.
    if (option == "--assets" && !args.isEmpty()) {
      Assets::setRoot(args.takeFirst());
      continue;
    }
    return io.fail(ExitUsage, QStringLiteral("unknown option \"%1\" (see --help)").arg(option));
  }
  // A bare invocation prints help to the error stream and exits with the usage status.
  if (args.isEmpty()) {
    err << help();
    return ExitUsage;
  }
  if (args.first() == "help") {
    out << help();
    return ExitOk;
  }
  const QString name = args.takeFirst();
  for (const CliCommand &c : commands()) {
    if (c.name != name)
      continue;
    // A --help or -h anywhere among the command's words wins over running it, even when the
    // argument count is wrong.
    if (args.contains("--help") || args.contains("-h")) {
      out << "Usage: parvello-cli " << c.usage() << "\n  " << c.summary << '\n';
      return ExitOk;
    }
    // kOptions marks commands that parse their own words; any other command must get exactly
    // `arguments` words, so a two-argument command given only "IN" fails here.
    if (c.arguments != CliCommand::kOptions && args.size() != c.arguments)
      return io.fail(
          ExitUsage,
          QStringLiteral("%1 takes %2 arguments: %3").arg(c.name).arg(c.arguments).arg(c.usage()));
    return c.run(args, io);
  }
  return io.fail(ExitUsage, QStringLiteral("unknown command \"%1\" (see --help)").arg(name));
}

} // namespace parvello
