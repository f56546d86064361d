#pragma once

#include "camera/FrameInput.h"

#include <memory>
#include <mutex>
#include <vector>

namespace parvello {

// Something that hands each of its frames on to its targets: the camera and
// every filter of the live chain. Links are made and dropped on the main
// thread while frames flow on the worker thread; a target taken off receives
// no frame after the frame in flight.
class FrameOutput {
public:
  using Target = std::shared_ptr<FrameInput>;

  virtual ~FrameOutput() = default;

  // Adding a target that is already one leaves a single link.
  void addTarget(const Target &target);
  void removeAllTargets();
  std::vector<Target> targets() const;
  bool hasTarget(const FrameInput *target) const;

protected:
  // Gives `frame` to every target, on the calling thread.
  void forwardFrame(const Image &frame) const;

private:
  using Targets = std::shared_ptr<const std::vector<Target>>;

  Targets current() const;

  mutable std::mutex mutex_;
  // Replaced, never changed, when a link is made or dropped: a frame passes
  // on to the list it took under the lock, without copying it.
  Targets targets_ = std::make_shared<const std::vector<Target>>();
};

} // namespace parvello
