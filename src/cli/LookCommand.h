#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// look NAME|LOOKUP.png IN OUT: a colour look at full intensity.
class LookCommand {
public:
  static CliCommand command();
};

} // namespace parvello
