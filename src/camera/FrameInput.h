#pragma once

#include "pixels/Image.h"

namespace parvello {

// Whatever takes the live chain's frames: a filter or the preview.
class FrameInput {
public:
  virtual ~FrameInput() = default;
  // Called on the pipeline's worker thread, one frame at a time.
  virtual void newFrameReady(const Image &frame) = 0;
};

} // namespace parvello
