#include "camera/FrameOutput.h"

#include <algorithm>

namespace parvello {

void FrameOutput::addTarget(const Target &target) {
  if (!target)
    return;
  std::lock_guard lock(mutex_);
  if (std::find(targets_.begin(), targets_.end(), target) == targets_.end())
    targets_.push_back(target);
}

void FrameOutput::removeAllTargets() {
  std::lock_guard lock(mutex_);
  targets_.clear();
}

std::vector<FrameOutput::Target> FrameOutput::targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

bool FrameOutput::hasTarget(const FrameInput *target) const {
  std::lock_guard lock(mutex_);
  return std::any_of(targets_.begin(), targets_.end(),
                     [target](const Target &each) { return each.get() == target; });
}

void FrameOutput::forwardFrame(const Image &frame) const {
  if (frame.isNull())
    return;
  // The targets are called outside the lock, so relinking never waits for a
  // frame to pass through the chain.
  for (const Target &target : targets())
    target->newFrameReady(frame);
}

} // namespace parvello
