#pragma once

#include "pixels/Operation.h"

#include <vector>

namespace parvello {

// Descriptions of the operations that draw artwork over or into a new
// bitmap: effect blend and cover fit.
class CompositeOperations {
public:
  static std::vector<Operation> all();
};

} // namespace parvello
