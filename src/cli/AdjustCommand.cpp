/*
 * Turns a tool name and slider value into an OperationCall on the tool's operation. Its parameters
 * are first made at detail scale 1, and a hook recomputes them from the picture's size once it is
 * read. A tool name missing from AdjustmentTable, or a value outside the entry's range, returns
 * ExitUsage before any file is read.
 */
#include "cli/AdjustCommand.h"

#include "cli/CliIo.h"
#include "cli/CliNumber.h"
#include "cli/OperationCall.h"
#include "pixels/AdjustmentTable.h"
#include "pixels/OperationRegistry.h"
#include "services/DeviceProfile.h"

namespace parvello {

namespace {

int run(const QStringList &args, CliIo &io) {
  // The command is registered with 4 words, so args[0] to args[3] are present here.
  const QString &name = args[0];
  const AdjustmentEntry *entry = AdjustmentTable::find(name);
  if (!entry)
    return io.fail(ExitUsage, QStringLiteral("unknown tool \"%1\"; the tools are %2")
                                  .arg(name, AdjustmentTable::names().join(", ")));
  const auto number = CliNumber::parse(args[1]);
  if (!number || !CliNumber::isWithin(*number, entry->minimum, entry->maximum))
    return io.fail(ExitUsage, QStringLiteral("the value for %1 must be a number from %2 to %3, "
                                             "not \"%4\"")
                                  .arg(name)
                                  .arg(entry->minimum)
                                  .arg(entry->maximum)
                                  .arg(args[1]));
  const double value = *number;
  // Sizes in pixels are the editor's on the canvas of the current phone.
  const DeviceProfile &device = DeviceProfile::current();
  // The width of the editor's canvas in pixels, for example 390 points at scale 3 gives 1170.
  const double canvasWidthPx = double(device.widthPt) * device.scale;
  // The numbers depending on the picture's size are set once it is read.
  const auto fit = [entry, value, canvasWidthPx](const Image &input, Parameters &values) {
    // detailScale compares the picture's pixel size with that canvas width; each parameter the
    // entry yields at that scale overwrites the one of the same name, and parameters it does not
    // name keep their values.
    const Parameters fitted =
        entry->parameters(value, AdjustmentTable::detailScale(input.sizePx(), canvasWidthPx));
    for (int i = 0; i < fitted.size(); ++i)
      values.set(fitted.at(i).name, fitted.at(i).value);
  };
  const OperationCall call{OperationRegistry::find(QString::fromLatin1(entry->operation)),
                           args[2],
                           args[3],
                           entry->parameters(value, 1),
                           {},
                           fit};
  return call.execute(io);
}

QString summary() {
  QStringList ranges;
  for (const AdjustmentEntry &entry : AdjustmentTable::entries())
    ranges << QStringLiteral("%1 %2..%3")
                  .arg(QString::fromLatin1(entry.name))
                  .arg(entry.minimum)
                  .arg(entry.maximum);
  return QStringLiteral("one adjustment with its slider's value, as the editor renders it: ") +
         ranges.join(", ");
}

} // namespace

CliCommand AdjustCommand::command() {
  // The 4 is the word count CliCommand promises the body, matching IN and OUT at args[2] and
  // args[3].
  return {"adjust", "TOOL VALUE IN OUT", summary(), 4, run};
}

} // namespace parvello
