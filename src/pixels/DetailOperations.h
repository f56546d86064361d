#pragma once

#include "pixels/Operation.h"

#include <vector>

namespace parvello {

// Descriptions of the operations that look at neighbouring pixels: Gaussian
// blur, unsharp mask and skin smoothing.
class DetailOperations {
public:
  static std::vector<Operation> all();
};

} // namespace parvello
