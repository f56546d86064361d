/*
 * Builds the short commands from a table of rows, each naming an operation, fixed parameters and a
 * role for every positional word. toCommand wraps a row in a CliCommand whose body starts an
 * OperationCall with the row's fixed parameters, then fills input, output and picture parameters
 * by position before executing it. The command's word count is the number of roles, so the body
 * can index args by role position.
 */
#include "cli/AliasCommand.h"

#include "cli/OperationCall.h"
#include "pixels/OperationRegistry.h"

namespace parvello {

namespace {

struct Alias {
  QString command;
  QString synopsis;
  QString summary;
  QString operation;
  // What each argument is: "IN", "OUT" or the picture parameter it gives.
  QStringList arguments;
  Parameters fixed;
};

CliCommand toCommand(const Alias &alias) {
  // The row is captured by value, so the body still has it after the aliases array in commands()
  // is gone.
  auto run = [alias](const QStringList &args, CliIo &io) {
    OperationCall call{OperationRegistry::find(alias.operation), {}, {}, alias.fixed, {}, {}};
    for (qsizetype i = 0; i < alias.arguments.size(); ++i) {
      const QString &role = alias.arguments[i];
      // For the row with roles IN, mask, OUT, the words "a.png m.png o.png" give input a.png, the
      // picture parameter mask from m.png and output o.png.
      if (role == "IN")
        call.input = args[i];
      else if (role == "OUT")
        call.output = args[i];
      else
        call.pictures.emplace_back(role, args[i]);
    }
    return call.execute(io);
  };
  // The arity comes from the roles, so a row cannot declare a word count that disagrees with its
  // roles.
  return {alias.command, alias.synopsis, alias.summary, int(alias.arguments.size()), run};
}

} // namespace

std::vector<CliCommand> AliasCommand::commands() {
  const Alias aliases[] = {
      {"look",
       "NAME|LOOKUP.png IN OUT",
       "colour look: a named look (\"Parvello1\" ... \"Parvello32\") or a 512 x 512 lookup image "
       "of 8 x 8 tiles (run lookup-table)",
       "lookup-table",
       {"look", "IN", "OUT"},
       {}},
      {"effect",
       "NAME IN OUT",
       "effect artwork (a named effect such as \"Bokeh3\", or a picture file) scaled to cover the "
       "photo and screened over it (run effect-blend)",
       "effect-blend",
       {"effect", "IN", "OUT"},
       {}},
      {"mask",
       "IN MASK OUT",
       "cut the photo through a grey mask (white keeps, black removes); the photo is scaled to "
       "cover the mask, centred, and the result has the mask's size (run mask)",
       "mask",
       {"IN", "mask", "OUT"},
       {}},
      {"splash",
       "IN MASK OUT",
       "colour splash: colours where the mask is white, grey where it is grey, dropped where it "
       "is black; the mask is scaled to the photo's width (run gray-segment)",
       "gray-segment",
       {"IN", "mask", "OUT"},
       {}},
      {"smooth",
       "IN OUT",
       "the camera's skin smoothing (run skin-smoothing distance-normalization-factor=0.5)",
       "skin-smoothing",
       {"IN", "OUT"},
       {{"distance-normalization-factor", 0.5}}},
  };
  std::vector<CliCommand> out;
  for (const Alias &alias : aliases)
    out.push_back(toCommand(alias));
  return out;
}

} // namespace parvello
