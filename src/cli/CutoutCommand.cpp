/*
 * Implements `cutout`: it reads two file names and an optional background, checks the output
 * against the inputs before reading anything, then reads the photo and, if given, the background
 * asset. It then confirms the segmentation model file exists before cutting out the person. The
 * cut-out is written on transparency, or laid over the background with the same
 * BackgroundComposition the editor uses and drawn by CanvasRenderer. Each run ends in one exit
 * status: usage, bad input, no person, an output status from CliIo, or success.
 */
#include "cli/CutoutCommand.h"

#include "canvas/BackgroundComposition.h"
#include "canvas/CanvasRenderer.h"
#include "cli/CliIo.h"
#include "pixels/PersonCutout.h"
#include "services/Assets.h"

#include <QFileInfo>

namespace parvello {

namespace {

// An empty `background` means the cut-out stays on transparency.
struct Options {
  QString in, out, background;
};

// Two file names and the background option in any order; nothing after
// printing the problem.
std::optional<Options> parse(const QStringList &args, CliIo &io) {
  Options options;
  QStringList files;
  for (int i = 0; i < args.size(); ++i) {
    const QString &word = args[i];
    // --background may appear anywhere among the words; any other word starting with "--" is
    // refused, while a word with a single dash counts as a file name.
    if (word != "--background") {
      if (word.startsWith("--")) {
        io.fail(ExitUsage, QStringLiteral("cutout: unknown option \"%1\"").arg(word));
        return std::nullopt;
      }
      files << word;
      continue;
    }
    if (i + 1 == args.size()) {
      io.fail(ExitUsage, QStringLiteral("cutout: %1 needs a value").arg(word));
      return std::nullopt;
    }
    // A repeated --background keeps the last value.
    options.background = args[++i];
  }
  // The count is checked after the loop so that files and the option can interleave: "a.jpg
  // --background bg3 b.png" gives IN a.jpg and OUT b.png.
  if (files.size() != 2) {
    io.fail(ExitUsage, QStringLiteral("cutout takes an input and an output: cutout IN OUT.png "
                                      "[--background NAME|FILE]"));
    return std::nullopt;
  }
  options.in = files[0];
  options.out = files[1];
  return options;
}

int run(const QStringList &args, CliIo &io) {
  const auto options = parse(args, io);
  if (!options)
    return ExitUsage;
  const bool onTransparency = options->background.isEmpty();
  // Only a .png suffix, in any case, keeps the transparent surroundings, so other suffixes are
  // refused before any file is read.
  if (onTransparency && QFileInfo(options->out).suffix().toLower() != "png")
    return io.fail(ExitUsage, QStringLiteral("cutout: the cut-out is transparent around the "
                                             "person; write it as .png or give --background"));
  QStringList inputs{options->in};
  if (!onTransparency)
    inputs << options->background;
  // checkOutput sees IN and, when given, the background as inputs; a nonzero status ends the run
  // before anything is read.
  if (const int code = io.checkOutput(options->out, inputs))
    return code;

  const auto photo = io.read(options->in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  std::optional<Image> background;
  if (!onTransparency) {
    int code = ExitOk;
    // When readAsset yields no image, it reports through `code` the status to exit with.
    background = io.readAsset(options->background, QStringLiteral("background"), &code);
    if (!background)
      return code;
  }
  const QString model = Assets::segmentationModelPath();
  // The model file is checked up front so that a missing one gives its own message.
  if (!QFileInfo::exists(model))
    return io.fail(ExitBadInput, QStringLiteral("the person segmentation model \"%1\" is "
                                                "missing; build Parvello or pass --assets")
                                     .arg(model));

  const PersonCutout::Result result =
      PersonCutout::cutOutPerson(*photo, model, Assets::detectorFolder());
  // Failed means the model or detectors could not be used, which is bad input; NoPerson exits with
  // ExitNoPerson and writes nothing; only Person goes on.
  switch (result.outcome) {
  case PersonCutout::Outcome::Failed:
    return io.fail(ExitBadInput,
                   QStringLiteral("the person segmentation model \"%1\" or the face detectors "
                                  "in \"%2\" could not be used")
                       .arg(model, Assets::detectorFolder()));
  case PersonCutout::Outcome::NoPerson:
    return io.fail(ExitNoPerson, QStringLiteral("cutout: no person found in \"%1\"; nothing "
                                                "was written")
                                     .arg(options->in));
  case PersonCutout::Outcome::Person:
    break;
  }
  const Image &cut = result.cut;
  if (onTransparency)
    return io.write(cut.withMetadata(photo->metadata()), options->out);
  // The editor's change-background picture on a canvas of the cut-out's size.
  const QSizeF canvas = cut.sizePt();
  return io.write(CanvasRenderer::render(
                      BackgroundComposition::describe(
                          canvas, BackgroundComposition::backgroundLayer(*background, canvas), cut),
                      cut.scale())
                      .withMetadata(photo->metadata()),
                  options->out);
}

} // namespace

// kOptions leaves argument counting to parse above.
CliCommand CutoutCommand::command() {
  return {"cutout", "IN OUT.png [--background NAME|FILE]",
          "the person cut out of the photo at its own size, transparent elsewhere or laid over "
          "a background picture (an asset name such as bg3, or a file) as the editor's Change "
          "BG lays it: the background fitted, the person at 80 % in the middle; a photo "
          "without a person writes nothing and exits with status 4",
          CliCommand::kOptions, run};
}

} // namespace parvello
