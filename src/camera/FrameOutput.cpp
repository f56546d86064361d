/*
 * Holds each output's targets as a shared, immutable list that is swapped under a mutex. Frames
 * take a snapshot of that list and call its targets without holding the lock.
 */
#include "camera/FrameOutput.h"

#include <algorithm>

namespace parvello {

void FrameOutput::addTarget(const Target &target) {
  if (!target)
    return;
  std::lock_guard lock(mutex_);
  // Targets are compared as shared pointers, so the same object added twice is linked only once.
  if (std::find(targets_->begin(), targets_->end(), target) != targets_->end())
    return;
  // Copy-on-write: a frame already walking the old list keeps it alive through its own shared
  // pointer.
  auto more = std::make_shared<std::vector<Target>>(*targets_);
  more->push_back(target);
  targets_ = std::move(more);
}

void FrameOutput::removeAllTargets() {
  std::lock_guard lock(mutex_);
  targets_ = std::make_shared<const std::vector<Target>>();
}

FrameOutput::Targets FrameOutput::current() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

std::vector<FrameOutput::Target> FrameOutput::targets() const {
  return *current();
}

bool FrameOutput::hasTarget(const FrameInput *target) const {
  const Targets all = current();
  return std::any_of(all->begin(), all->end(),
                     [target](const Target &each) { return each.get() == target; });
}

void FrameOutput::forwardFrame(const Image &frame) const {
  if (frame.isNull())
    return;
  // The targets are called outside the lock, so relinking never waits for a
  // frame to pass through the chain.
  const Targets all = current();
  for (const Target &target : *all)
    target->newFrameReady(frame);
}

} // namespace parvello
