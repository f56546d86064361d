#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// smooth IN OUT: the camera's skin smoothing.
class SmoothCommand {
public:
  static CliCommand command();
};

} // namespace parvello
