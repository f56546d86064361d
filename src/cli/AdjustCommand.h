#pragma once

#include "cli/CliCommand.h"
#include "pixels/Parameters.h"

#include <vector>

namespace parvello {

// adjust TOOL VALUE IN OUT: one of the editor's eight adjustments with the
// value its slider would give, run as the operation the tool stands for.
class AdjustCommand {
public:
  struct Tool {
    QString name;
    double minimum, maximum; // the slider's range
    QString operation;
    QString parameter; // takes the slider's value plus `offset`
    double offset;
    Parameters fixed;
  };
  static const std::vector<Tool> &tools();

  static CliCommand command();
};

} // namespace parvello
