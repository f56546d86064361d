#pragma once

#include "pixels/Operation.h"

#include <vector>

namespace parvello {

// Descriptions of the point operations on colour: colour controls,
// temperature and tint, vignette, hue, vibrance and the look table.
class ColorOperations {
public:
  static std::vector<Operation> all();
};

} // namespace parvello
