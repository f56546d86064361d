/*
 * Runs the look command. After the output check, the look is loaded as an asset and wrapped in a
 * LookupTableFilter at intensity 1. The photo is read, filtered and written only if that filter
 * reports itself valid.
 */
#include "cli/LookCommand.h"

#include "cli/CliIo.h"
#include "pixels/LookupTableFilter.h"

namespace parvello {

namespace {

int run(const QStringList &args, CliIo &io) {
  const QString &in = args[1], &out = args[2];
  if (const int code = io.checkOutput(out, {in, args[0]}))
    return code;
  int code = ExitOk;
  const auto lookup = io.readAsset(args[0], QStringLiteral("look"), &code);
  if (!lookup)
    return code;
  // Validity is tested before the photo is read, so a look of the wrong shape fails without
  // touching the input file.
  const LookupTableFilter filter(*lookup, 1.0f);
  if (!filter.isValid())
    return io.fail(ExitBadInput,
                   QStringLiteral("the look \"%1\" is not a 512 x 512 lookup image").arg(args[0]));
  const auto photo = io.read(in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  return io.write(filter.apply(*photo), out);
}

} // namespace

CliCommand LookCommand::command() {
  return {"look", "NAME|LOOKUP.png IN OUT",
          "colour look: a named look (\"Parvello1\" ... \"Parvello32\") or a 512 x 512 lookup "
          "image of 8 x 8 tiles",
          3, run};
}

} // namespace parvello
