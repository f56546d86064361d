#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// effect NAME IN OUT: effect artwork fitted over the photo and screened.
class EffectCommand {
public:
  static CliCommand command();
};

} // namespace parvello
