#include "cli/AdjustCommand.h"

#include "cli/CliIo.h"
#include "pixels/Filter.h"
#include "pixels/HueFilter.h"
#include "pixels/VibranceFilter.h"

#include <cmath>

namespace parvello {

const std::vector<AdjustCommand::Tool> &AdjustCommand::tools() {
  static const std::vector<Tool> list = {
      {"brightness", 0, 0.8},  {"contrast", 0.3, 1.0}, {"saturation", 0.3, 1.0},
      {"hue", 0, 180},         {"sharpness", 0, 1.0},  {"temp", 0, 16000},
      {"vibrance", -1.2, 1.2}, {"vignette", 0, 6.0},
  };
  return list;
}

namespace {

Image throughFilter(const char *name, const QVariantMap &inputs, const Image &photo) {
  auto filter = Filter::named(name);
  if (!filter)
    return Image();
  filter->setDefaults();
  for (auto it = inputs.begin(); it != inputs.end(); ++it)
    filter->setValue(it.key(), it.value());
  filter->setInputImage(photo);
  const FilterImage out = filter->outputImage();
  return out.isNull() ? Image() : out.render(out.extent()).withScale(photo.scale());
}

} // namespace

Image AdjustCommand::render(const QString &tool, double v, const Image &photo) {
  if (tool == "brightness")
    return throughFilter("CIColorControls", {{"inputBrightness", v}}, photo);
  if (tool == "contrast")
    return throughFilter("CIColorControls", {{"inputContrast", v}}, photo);
  if (tool == "saturation")
    return throughFilter("CIColorControls", {{"inputSaturation", v}}, photo);
  if (tool == "hue")
    return HueFilter(float(v)).apply(photo);
  if (tool == "sharpness")
    return throughFilter("CIUnsharpMask", {{"inputRadius", 7}, {"inputIntensity", v}}, photo);
  if (tool == "temp")
    return throughFilter(
        "CITemperatureAndTint",
        {{"inputNeutral", QPointF(v + 6500, 0)}, {"inputTargetNeutral", QPointF(6500, 0)}}, photo);
  if (tool == "vibrance")
    return VibranceFilter(float(v)).apply(photo);
  if (tool == "vignette")
    return throughFilter("CIVignette", {{"inputIntensity", -5}, {"inputRadius", v}}, photo);
  return Image();
}

namespace {

int run(const QStringList &args, CliIo &io) {
  const QString &name = args[0], &in = args[2], &out = args[3];
  const auto &tools = AdjustCommand::tools();
  const auto tool = std::find_if(tools.begin(), tools.end(),
                                 [&](const AdjustCommand::Tool &t) { return t.name == name; });
  if (tool == tools.end()) {
    QStringList names;
    for (const auto &t : tools)
      names << t.name;
    return io.fail(
        ExitUsage,
        QStringLiteral("unknown tool \"%1\"; the tools are %2").arg(name, names.join(", ")));
  }
  bool ok = false;
  const double value = args[1].toDouble(&ok);
  if (!ok || !std::isfinite(value) || value < tool->minimum || value > tool->maximum)
    return io.fail(ExitUsage, QStringLiteral("the value for %1 must be a number from %2 to %3, "
                                             "not \"%4\"")
                                  .arg(name)
                                  .arg(tool->minimum)
                                  .arg(tool->maximum)
                                  .arg(args[1]));
  if (const int code = io.checkOutput(out, {in}))
    return code;
  const auto photo = io.read(in, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  const Image result = AdjustCommand::render(name, value, *photo);
  if (result.isNull())
    return io.fail(ExitBadInput, QStringLiteral("%1 could not be applied to \"%2\"").arg(name, in));
  return io.write(result, out);
}

} // namespace

CliCommand AdjustCommand::command() {
  return {"adjust", "TOOL VALUE IN OUT",
          "one adjustment with its slider's value: brightness 0..0.8, contrast 0.3..1, "
          "saturation 0.3..1, hue 0..180, sharpness 0..1, temp 0..16000, vibrance -1.2..1.2, "
          "vignette 0..6",
          4, run};
}

} // namespace parvello
