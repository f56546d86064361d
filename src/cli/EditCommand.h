#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// `parvello-cli edit IN OUT [options]`: the editor's own document and tools,
// driven offscreen in the order the options are given, each tool followed
// by its Done; the flattened canvas is written at the device's scale.
class EditCommand {
public:
  static CliCommand command();
};

} // namespace parvello
