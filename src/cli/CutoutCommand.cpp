#include "cli/CutoutCommand.h"

#include "canvas/BackgroundComposition.h"
#include "canvas/CanvasRenderer.h"
#include "cli/CliIo.h"
#include "pixels/PersonCutout.h"
#include "pixels/Segmentation.h"
#include "services/Assets.h"
#include "services/DeviceProfile.h"

#include <QFileInfo>

namespace parvello {

namespace {

struct Options {
  QString in, out, background;
  DeviceProfile device = DeviceProfile::current();
};

// Two file names and the two options in any order; nothing after printing
// the problem.
std::optional<Options> parse(const QStringList &args, CliIo &io) {
  Options options;
  QStringList files;
  for (int i = 0; i < args.size(); ++i) {
    const QString &word = args[i];
    if (word != "--background" && word != "--device") {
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
    const QString value = args[++i];
    if (word == "--background") {
      options.background = value;
    } else if (const auto device = DeviceProfile::parse(value)) {
      options.device = *device;
    } else {
      io.fail(
          ExitUsage,
          QStringLiteral("cutout: bad device \"%1\" (expected WxH@K, e.g. 375x667@2)").arg(value));
      return std::nullopt;
    }
  }
  if (files.size() != 2) {
    io.fail(ExitUsage, QStringLiteral("cutout takes an input and an output: cutout IN OUT.png "
                                      "[--background NAME|FILE] [--device WxH@K]"));
    return std::nullopt;
  }
  options.in = files[0];
  options.out = files[1];
  return options;
}

bool anyVisible(const Image &image) {
  const QImage &pixels = image.qimage();
  for (int y = 0; y < pixels.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x)
      if (qAlpha(row[x]))
        return true;
  }
  return false;
}

int run(const QStringList &args, CliIo &io) {
  const auto options = parse(args, io);
  if (!options)
    return ExitUsage;
  const bool onTransparency = options->background.isEmpty();
  if (onTransparency && QFileInfo(options->out).suffix().toLower() != "png")
    return io.fail(ExitUsage, QStringLiteral("cutout: the cut-out is transparent around the "
                                             "person; write it as .png or give --background"));
  QStringList inputs{options->in};
  if (!onTransparency)
    inputs << options->background;
  if (const int code = io.checkOutput(options->out, inputs))
    return code;

  const auto photo = io.read(options->in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  std::optional<Image> background;
  if (!onTransparency) {
    int code = ExitOk;
    background = io.readAsset(options->background, QStringLiteral("background"), &code);
    if (!background)
      return code;
  }
  const int scale = options->device.scale;
  if (Segmentation::maskSizePx(photo->sizePt(), scale).isEmpty())
    return io.fail(ExitBadInput, QStringLiteral("cannot use input \"%1\": a %2 × %3 picture is "
                                                "too narrow for a person mask")
                                     .arg(options->in)
                                     .arg(photo->sizePx().width())
                                     .arg(photo->sizePx().height()));
  const QString model = Assets::segmentationModelPath();
  if (!QFileInfo::exists(model))
    return io.fail(ExitBadInput, QStringLiteral("the person segmentation model \"%1\" is "
                                                "missing; build Parvello or pass --assets")
                                     .arg(model));

  const Image cut = PersonCutout::cutOutPerson(*photo, scale, model);
  if (cut.isNull())
    return io.fail(
        ExitBadInput,
        QStringLiteral("the person segmentation model \"%1\" could not be used").arg(model));
  if (!anyVisible(cut))
    io.fail(
        ExitOk,
        QStringLiteral("cutout: no person found in \"%1\"; the cut-out is empty").arg(options->in));
  const Image picture =
      onTransparency
          ? cut
          : CanvasRenderer::render(
                BackgroundComposition::describe(
                    cut.sizePt(), BackgroundComposition::backgroundLayer(*background, cut.sizePt()),
                    cut),
                cut.scale());
  // The editor's change-background picture on a canvas of the cut-out's size,
  // still the input photo: it keeps its date and camera.
  return io.write(picture.withMetadata(photo->metadata()), options->out);
}

} // namespace

CliCommand CutoutCommand::command() {
  return {"cutout", "IN OUT.png [--background NAME|FILE] [--device WxH@K]",
          "the person cut out of the photo, transparent elsewhere or laid over a background "
          "picture (an asset name such as bg3, or a file) as the editor's Change BG lays it: "
          "the background fitted, the person at 80 % in the middle; 500 points wide at the "
          "device's scale (default 375x812@3: 1500 pixels)",
          CliCommand::kOptions, run};
}

} // namespace parvello
