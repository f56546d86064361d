/*
 * Parses the run command into an OperationCall and executes it. The first three words name the
 * operation, the input and the output, and every later word must be NAME=VALUE. Number parameters
 * are parsed here. Picture parameters and unknown names are stored as pictures, to be checked and
 * loaded by OperationCall::execute.
 */
#include "cli/RunCommand.h"

#include "cli/CliIo.h"
#include "cli/CliNumber.h"
#include "cli/OperationCall.h"
#include "pixels/OperationRegistry.h"

namespace parvello {

namespace {

int run(const QStringList &args, CliIo &io) {
  // The word count is checked here, since kOptions lets the command take any number of words.
  if (args.size() < 3)
    return io.fail(ExitUsage,
                   QStringLiteral("run takes an operation, an input and an output: run OPERATION "
                                  "IN OUT [NAME=VALUE...] (see parvello-cli list)"));
  OperationCall call{OperationRegistry::find(args[0]), args[1], args[2], {}, {}, {}};
  if (!call.operation) {
    QStringList names;
    for (const Operation &op : OperationRegistry::all())
      names << op.name;
    return io.fail(ExitUsage, QStringLiteral("unknown operation \"%1\"; the operations are %2")
                                  .arg(args[0], names.join(", ")));
  }
  QStringList given;
  for (const QString &word : args.mid(3)) {
    const qsizetype equals = word.indexOf('=');
    // indexOf gives -1 for a word with no '=' and 0 for one such as "=3"; both are refused, so
    // every name is non-empty.
    if (equals <= 0)
      return io.fail(ExitUsage, QStringLiteral("expected NAME=VALUE, not \"%1\"").arg(word));
    const QString name = word.left(equals), text = word.mid(equals + 1);
    // A repeated name is refused even when both values are equal.
    if (given.contains(name))
      return io.fail(ExitUsage, QStringLiteral("%1 is given twice").arg(name));
    given << name;
    const OperationParameter *p = call.operation->parameter(name);
    // Unknown names are routed with the pictures so that the operation's own check names them,
    // instead of failing here as non-numbers.
    if (!p || p->type == ParameterValue::Type::Image) {
      // An unknown name is reported by the operation's own check.
      call.pictures.emplace_back(name, text);
      continue;
    }
    const auto number = CliNumber::parse(text);
    if (!number)
      return io.fail(ExitUsage, QStringLiteral("%1: %2 must be a number %3, not \"%4\"")
                                    .arg(call.operation->name, name, p->rangeText(), text));
    call.numbers.set(name, *number);
  }
  return call.execute(io);
}

} // namespace

CliCommand RunCommand::command() {
  return {"run", "OPERATION IN OUT [NAME=VALUE...]",
          "any pixel operation with its parameters (see list); a picture parameter takes a file "
          "or the name of a picture in the asset folder",
          CliCommand::kOptions, run};
}

} // namespace parvello
