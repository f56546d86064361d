#pragma once

#include "camera/FrameOutput.h"

namespace parvello {

// One stage of the live chain: filters each frame it is given and hands the
// result on to its targets. The same filtering serves single pictures (look
// thumbnails, still captures).
class FrameFilter : public FrameOutput, public FrameInput {
public:
  void newFrameReady(const Image &frame) override { forwardFrame(filterImage(frame)); }
  // The filtered picture; safe to call on any thread.
  virtual Image filterImage(const Image &picture) const = 0;
};

} // namespace parvello
