#include "cli/AdjustCommand.h"

#include "cli/CliIo.h"
#include "cli/CliNumber.h"
#include "cli/OperationCall.h"
#include "pixels/OperationRegistry.h"

#include <algorithm>

namespace parvello {

const std::vector<AdjustCommand::Tool> &AdjustCommand::tools() {
  static const std::vector<Tool> list = {
      {"brightness", 0, 0.8, "color-controls", "brightness", 0, {}},
      {"contrast", 0.3, 1.0, "color-controls", "contrast", 0, {}},
      {"saturation", 0.3, 1.0, "color-controls", "saturation", 0, {}},
      {"hue", 0, 180, "hue", "degrees", 0, {}},
      {"sharpness", 0, 1.0, "unsharp-mask", "intensity", 0, {{"radius", 7}}},
      // The slider's value is how much warmer than daylight the light was.
      {"temp", 0, 16000, "temperature-and-tint", "neutral-temperature", 6500, {}},
      {"vibrance", -1.2, 1.2, "vibrance", "amount", 0, {}},
      {"vignette", 0, 6.0, "vignette", "radius", 0, {{"intensity", -5}}},
  };
  return list;
}

namespace {

int run(const QStringList &args, CliIo &io) {
  const QString &name = args[0];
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
  const auto value = CliNumber::parse(args[1]);
  if (!value || !CliNumber::isWithin(*value, tool->minimum, tool->maximum))
    return io.fail(ExitUsage, QStringLiteral("the value for %1 must be a number from %2 to %3, "
                                             "not \"%4\"")
                                  .arg(name)
                                  .arg(tool->minimum)
                                  .arg(tool->maximum)
                                  .arg(args[1]));
  OperationCall call{OperationRegistry::find(tool->operation), args[2], args[3], tool->fixed, {}};
  call.numbers.set(tool->parameter, *value + tool->offset);
  return call.execute(io);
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
