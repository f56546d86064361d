/*
 * Runs the smooth command. After the output check, the photo is read and passed through
 * SkinSmoothingFilter with a distance normalisation factor of 0.5. The result is written, and the
 * command takes no parameters beyond its two paths.
 */
#include "cli/SmoothCommand.h"

#include "cli/CliIo.h"
#include "pixels/SkinSmoothingFilter.h"

namespace parvello {

namespace {

int run(const QStringList &args, CliIo &io) {
  const QString &in = args[0], &out = args[1];
  if (const int code = io.checkOutput(out, {in}))
    return code;
  const auto photo = io.read(in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  SkinSmoothingFilter filter;
  filter.setDistanceNormalizationFactor(0.5f); // as the camera sets it
  return io.write(filter.apply(*photo), out);
}

} // namespace

CliCommand SmoothCommand::command() {
  return {"smooth", "IN OUT", "the camera's skin smoothing (distance normalisation factor 0.5)", 2,
          run};
}

} // namespace parvello
