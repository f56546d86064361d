#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// adjust TOOL VALUE IN OUT: one of the editor's eight adjustments with the
// value its slider would give, rendered as the editor renders it on the
// current phone's canvas.
class AdjustCommand {
public:
  static CliCommand command();
};

} // namespace parvello
