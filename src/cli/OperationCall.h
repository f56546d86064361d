#pragma once

#include "pixels/Operation.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace parvello {

class CliIo;

// One run of a pixel operation from the command line: the input and output
// files, the numbers already parsed, and the picture parameters, each named
// by a file or by a picture of the asset folder. `run` and every alias
// command end here.
struct OperationCall {
  const Operation *operation = nullptr;
  QString input;
  QString output;
  Parameters numbers;
  std::vector<std::pair<QString, QString>> pictures; // parameter, file or asset name
  // Sets the numbers that depend on the input picture, once it is read.
  std::function<void(const Image &input, Parameters &values)> fitToInput;

  // Checks the parameters (exit status 1), the output (3), reads the
  // pictures and the input (1 for an unknown asset name, 2 for a bad file),
  // applies the operation (2 when it cannot) and writes the result.
  int execute(CliIo &io) const;
};

} // namespace parvello
