#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// list: every pixel operation with its parameters (name, kind, default,
// range, summary).
class ListCommand {
public:
  static CliCommand command();
  static QString text();
};

} // namespace parvello
