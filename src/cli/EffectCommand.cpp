/*
 * Runs the effect command. The output is checked first against the photo and the artwork name as
 * its sources. The artwork is then loaded through readAsset and the photo is read. EffectBlend
 * lays the artwork over the photo at the photo's scale, and the result is written.
 */
#include "cli/EffectCommand.h"

#include "cli/CliIo.h"
#include "pixels/EffectBlend.h"

namespace parvello {

namespace {

int run(const QStringList &args, CliIo &io) {
  const QString &in = args[1], &out = args[2];
  if (const int code = io.checkOutput(out, {in, args[0]}))
    return code;
  int code = ExitOk;
  // readAsset sets its own exit status in code, so the status returned here comes from it and is
  // not fixed.
  const auto art = io.readAsset(args[0], QStringLiteral("effect"), &code);
  if (!art)
    return code;
  const auto photo = io.read(in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  const Image result = EffectBlend::apply(*photo, *art, photo->scale());
  if (result.isNull())
    return io.fail(ExitBadInput,
                   QStringLiteral("the effect could not be laid over \"%1\"").arg(in));
  return io.write(result, out);
}

} // namespace

CliCommand EffectCommand::command() {
  return {"effect", "NAME IN OUT",
          "effect artwork (a named effect such as \"Bokeh3\", or a picture file) scaled to cover "
          "the photo and screened over it",
          3, run};
}

} // namespace parvello
