#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// mask IN MASK OUT: the photo cut through a grey mask.
class MaskCommand {
public:
  static CliCommand command();
};

} // namespace parvello
