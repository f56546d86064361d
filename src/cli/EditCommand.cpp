/*
 * Implements `edit`: it parses the options into an ordered list of EditStep, checks OUT against
 * IN, and reads the photo. It rejects photos too small for the import crop, then starts an
 * EditSession on the centred portrait crop. Every step is checked first for names and ranges, then
 * for assets, so nothing runs unless all would. The steps then run in order, and the canvas is
 * rendered at the photo's full scale or the device scale and written with the photo's metadata.
 */
#include "cli/EditCommand.h"

#include "cli/CliIo.h"
#include "cli/CliNumber.h"
#include "cli/EditAssets.h"
#include "cli/EditSession.h"
#include "pixels/AdjustmentTable.h"
#include "services/DeviceProfile.h"
#include "uikit/CropBox.h"
#include "uikit/PhotoImportFlow.h"

#include <QFileInfo>
#include <optional>

namespace parvello {

namespace {

constexpr auto kSynopsis =
    "IN OUT [--device WxH@K] [--frame NAME] [--frame-opacity A] [--look NAME] [--effect NAME] "
    "[--adjust TOOL=VALUE]... [--background NAME|none] [--cutout] [--size full|screen]";

// `device` starts as the current profile; `steps` keeps the order the options were given.
struct Options {
  QString in, out;
  DeviceProfile device = DeviceProfile::current();
  std::vector<EditStep> steps;
  bool screenSize = false;
};

// The step of `tool` already asked for, made at the first mention.
EditStep &stepOf(std::vector<EditStep> &steps, EditStep::Tool tool) {
  for (EditStep &step : steps)
    if (step.tool == tool)
      return step;
  // A new frame step starts fully opaque at 1.0; other steps start at 0.
  steps.push_back({tool, QString(), tool == EditStep::Tool::Frame ? 1.0 : 0.0});
  return steps.back();
}

// Options in the order given; the frame's opacity belongs to the frame
// step and --cutout to the background step. Nothing after printing why.
std::optional<Options> parse(const QStringList &args, CliIo &io) {
  Options options;
  QStringList files;
  // Prints the message with the usage status and returns nullopt, which parse's return type turns
  // into an empty optional.
  auto fail = [&](const QString &message) {
    io.fail(ExitUsage, QStringLiteral("edit: ") + message);
    return std::nullopt;
  };
  for (int i = 0; i < args.size(); ++i) {
    const QString &word = args[i];
    // Every word not starting with "--" is a file name, including single-dash words.
    if (!word.startsWith("--")) {
      files << word;
      continue;
    }
    // --cutout takes no value and forces a background step even without --background.
    if (word == "--cutout") {
      stepOf(options.steps, EditStep::Tool::Background).cutout = true;
      continue;
    }
    const QStringList valued = {"--device", "--frame",  "--frame-opacity", "--look",
                                "--effect", "--adjust", "--background",    "--size"};
    if (!valued.contains(word))
      return fail(QStringLiteral("unknown option \"%1\"").arg(word));
    if (i + 1 == args.size())
      return fail(QStringLiteral("%1 needs a value").arg(word));
    const QString value = args[++i];
    // --device and --size keep their last value.
    if (word == "--device") {
      const auto device = DeviceProfile::parse(value);
      if (!device)
        return fail(
            QStringLiteral("bad device \"%1\" (expected WxH@K, e.g. 375x667@2)").arg(value));
      options.device = *device;
    } else if (word == "--size") {
      if (value != "full" && value != "screen")
        return fail(QStringLiteral("bad size \"%1\" (full or screen)").arg(value));
      options.screenSize = value == "screen";
    } else if (word == "--frame") {
      stepOf(options.steps, EditStep::Tool::Frame).name = value;
    } else if (word == "--frame-opacity") {
      const auto opacity = CliNumber::parse(value);
      if (!opacity)
        return fail(
            QStringLiteral("--frame-opacity must be a finite number, not \"%1\"").arg(value));
      stepOf(options.steps, EditStep::Tool::Frame).value = *opacity;
    } else if (word == "--look") {
      // Each --look, --effect and --adjust adds a new step, so repeated ones apply again in turn.
      options.steps.push_back({EditStep::Tool::Look, value});
    } else if (word == "--effect") {
      options.steps.push_back({EditStep::Tool::Effect, value});
    } else if (word == "--adjust") {
      const qsizetype equals = value.indexOf('=');
      // A result of -1 means no '=', and 0 means an empty tool name as in "=0.5"; "brightness=0.6"
      // gives 10, with tool "brightness" and amount 0.6.
      if (equals <= 0)
        return fail(
            QStringLiteral("bad adjustment \"%1\" (expected TOOL=VALUE, e.g. brightness=0.6)")
                .arg(value));
      const auto amount = CliNumber::parse(value.mid(equals + 1));
      if (!amount)
        return fail(QStringLiteral("--adjust %1 must be a finite number, not \"%2\"")
                        .arg(value.left(equals), value.mid(equals + 1)));
      options.steps.push_back({EditStep::Tool::Adjust, value.left(equals), *amount});
    } else {
      stepOf(options.steps, EditStep::Tool::Background).name = value;
    }
  }
  // The file count is checked after all options, so files and options may interleave.
  if (files.size() != 2)
    return fail(QStringLiteral("takes an input and an output: edit %1").arg(kSynopsis));
  options.in = files[0];
  options.out = files[1];
  return options;
}

int run(const QStringList &args, CliIo &io) {
  const auto options = parse(args, io);
  if (!options)
    return ExitUsage;
  if (const int code = io.checkOutput(options->out, {options->in}))
    return code;
  const auto photo = io.read(options->in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  // The photo must be large enough for the import crop box at the import ratio, or it is bad
  // input.
  if (!CropBox(photo->sizePx(), {PhotoImportFlow::kRatioWidth, PhotoImportFlow::kRatioHeight})
           .isValid())
    return io.fail(ExitBadInput,
                   QStringLiteral("edit: \"%1\": %2").arg(options->in, CropBox::kTooSmallMessage));

  EditSession session(EditSession::portraitCrop(*photo), options->device);
  // Every name, value and asset is checked before any tool runs.
  for (const EditStep &step : options->steps)
    if (const QString problem = session.check(step); !problem.isEmpty())
      return io.fail(ExitUsage, QStringLiteral("edit: ") + problem);
  for (const EditStep &step : options->steps) {
    if (const QString problem = EditAssets::pictureProblem(step); !problem.isEmpty())
      return io.fail(ExitUsage, QStringLiteral("edit: ") + problem);
    // A missing model is bad input (status 2), while a missing picture asset is a usage error.
    if (const QString problem = EditAssets::modelProblem(step); !problem.isEmpty())
      return io.fail(ExitBadInput, QStringLiteral("edit: ") + problem);
  }
  for (const EditStep &step : options->steps) {
    bool noPerson = false;
    session.run(step, &noPerson);
    // A photo with no person is reported through fail with ExitOk; the loop goes on and the photo
    // is kept.
    if (noPerson)
      io.fail(
          ExitOk,
          QStringLiteral("edit: no person found in \"%1\"; the photo is kept").arg(options->in));
  }
  const Image picture =
      session.render(options->screenSize ? options->device.scale : session.fullScale());
  if (picture.isNull())
    return io.fail(ExitBadOutput, QStringLiteral("edit: the canvas could not be drawn"));
  return io.write(picture.withMetadata(photo->metadata()), options->out);
}

} // namespace

CliCommand EditCommand::command() {
  // The same synopsis appears in parse's error; the summary lists the adjustment names from
  // AdjustmentTable.
  return {"edit", kSynopsis,
          QStringLiteral(
              "the editor's tools on a photo, in the order given, each followed by its Done: a "
              "frame and its opacity, a look (Parvello1 ... Parvello32), an effect (Bokeh3, ...), "
              "adjustments (%1 with the slider's value), a background picture with the photo at "
              "80 % or the person cut out in front of it; writes the canvas at the photo's own "
              "resolution (a 3024 x 4032 photo gives 3024 x 4032; at least the device's scale, at "
              "most 48 MP), or with --size screen at the device's scale (1125 x 1500 for the "
              "default phone)")
              .arg(AdjustmentTable::names().join(", ")),
          CliCommand::kOptions, run};
}

} // namespace parvello
