#pragma once

#include "cli/CliCommand.h"
#include "pixels/Image.h"

#include <optional>

namespace parvello {

// adjust TOOL VALUE IN OUT: one of the editor's eight adjustments with the
// value its slider would give.
class AdjustCommand {
public:
  struct Tool {
    QString name;
    double minimum, maximum;
  };
  static const std::vector<Tool> &tools();

  // The adjusted picture; nothing for an unknown tool or when the filter
  // yields nothing.
  static Image render(const QString &tool, double value, const Image &photo);

  static CliCommand command();
};

} // namespace parvello
