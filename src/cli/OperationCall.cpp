#include "cli/OperationCall.h"

#include "cli/CliIo.h"

namespace parvello {

int OperationCall::execute(CliIo &io) const {
  // Null pictures stand in for the files until the parameters are known
  // to be right.
  Parameters values = numbers;
  QStringList inputs{input};
  for (const auto &[name, source] : pictures) {
    values.set(name, Image());
    inputs << source;
  }
  if (const QString problem = operation->check(values); !problem.isEmpty())
    return io.fail(ExitUsage, problem);
  if (const int code = io.checkOutput(output, inputs))
    return code;
  for (const auto &[name, source] : pictures) {
    int code = ExitOk;
    const auto picture = io.readAsset(source, name, &code);
    if (!picture)
      return code;
    values.set(name, *picture);
  }
  const auto photo = io.read(input, QStringLiteral("input"));
  if (!photo)
    return ExitBadInput;
  if (fitToInput)
    fitToInput(*photo, values);
  QString error;
  const Image result = operation->apply(*photo, values, &error);
  if (result.isNull())
    return io.fail(ExitBadInput, error);
  // The result is still the input photo: it keeps its date and camera.
  return io.write(result.withMetadata(photo->metadata()), output);
}

} // namespace parvello
