#pragma once

#include "camera/FrameFilter.h"

namespace parvello {

// A stage that forwards frames unchanged (the look "none").
class PassThroughFilter : public FrameFilter {
public:
  Image filterImage(const Image &picture) const override { return picture; }
};

} // namespace parvello
