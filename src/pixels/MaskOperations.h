#pragma once

#include "pixels/Operation.h"

#include <vector>

namespace parvello {

// Descriptions of the operations on and with masks: soft mask, grey
// segment (colour splash) and cutting a picture through a mask.
class MaskOperations {
public:
  static std::vector<Operation> all();
};

} // namespace parvello
