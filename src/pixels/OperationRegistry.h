#pragma once

#include "pixels/Operation.h"

#include <vector>

namespace parvello {

// Every pixel operation, by name:
//   OperationRegistry::find("vignette")->apply(image, {{"radius", 3}, {"intensity", -1}});
class OperationRegistry {
public:
  // All operations, sorted by name; made once, then shared read-only.
  static const std::vector<Operation> &all();
  // The operation of that name, or null.
  static const Operation *find(const QString &name);
};

} // namespace parvello
