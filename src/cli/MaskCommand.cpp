/*
 * Runs the mask command. The output is checked against both sources. The photo and the mask are
 * then read as plain files, and no asset names are accepted. HelperMethods cuts the photo through
 * the mask, and the result is written.
 */
#include "cli/MaskCommand.h"

#include "cli/CliIo.h"
#include "pixels/HelperMethods.h"

namespace parvello {

namespace {

int run(const QStringList &args, CliIo &io) {
  const QString &in = args[0], &maskPath = args[1], &out = args[2];
  if (const int code = io.checkOutput(out, {in, maskPath}))
    return code;
  const auto photo = io.read(in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  const auto mask = io.read(maskPath, QStringLiteral("mask"));
  if (!mask)
    return ExitBadInput;
  const Image result = HelperMethods().maskImageWithMaskImage(*photo, *mask);
  // After both reads succeed, a null result from the masking is the only failure left, and it is
  // blamed on the mask's size.
  if (result.isNull())
    return io.fail(ExitBadInput, QStringLiteral("the mask \"%1\" is too small").arg(maskPath));
  return io.write(result, out);
}

} // namespace

CliCommand MaskCommand::command() {
  return {"mask", "IN MASK OUT",
          "cut the photo through a grey mask (white keeps, black removes); the photo is scaled to "
          "cover the mask, centred, and the result has the mask's size",
          3, run};
}

} // namespace parvello
