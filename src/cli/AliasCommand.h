#pragma once

#include "cli/CliCommand.h"

#include <vector>

namespace parvello {

// The short commands that name one operation with fixed parameters and
// take their files by position: look, effect, mask, splash and smooth.
// Each is a table entry that ends in the same operation call as run.
class AliasCommand {
public:
  static std::vector<CliCommand> commands();
};

} // namespace parvello
