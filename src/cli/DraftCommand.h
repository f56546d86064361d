#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// draft list | draft render DRAFT OUT: the kept drafts of edits in
// progress, and a draft's canvas drawn at full size as Save draws it.
class DraftCommand {
public:
  static CliCommand command();
};

} // namespace parvello
