/*
 * Runs the splash command. The output is checked against the photo and the mask, and both are read
 * from files. GraySegmentFilter receives them as its input and mask image, and its output image is
 * written.
 */
#include "cli/SplashCommand.h"

#include "cli/CliIo.h"
#include "pixels/GraySegmentFilter.h"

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
  GraySegmentFilter filter;
  filter.inputImage = *photo;
  filter.maskImage = *mask;
  // outputImage takes no arguments, so both fields must be set before it is asked for.
  return io.write(filter.outputImage(), out);
}

} // namespace

CliCommand SplashCommand::command() {
  return {"splash", "IN MASK OUT",
          "colour splash: colours where the mask is white, grey where it is grey, dropped where "
          "it is black; the mask is scaled to the photo's width",
          3, run};
}

} // namespace parvello
