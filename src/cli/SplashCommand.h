#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// splash IN MASK OUT: colour splash through a grey mask.
class SplashCommand {
public:
  static CliCommand command();
};

} // namespace parvello
