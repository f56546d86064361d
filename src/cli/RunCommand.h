#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// run OPERATION IN OUT [NAME=VALUE...]: any pixel operation with any of its
// parameters.
class RunCommand {
public:
  static CliCommand command();
};

} // namespace parvello
