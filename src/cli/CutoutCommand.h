#pragma once

#include "cli/CliCommand.h"

namespace parvello {

// cutout IN OUT [--background NAME|FILE] [--device WxH@K]: the person cut
// out of a photo, on transparency or over a background picture.
class CutoutCommand {
public:
  static CliCommand command();
};

} // namespace parvello
