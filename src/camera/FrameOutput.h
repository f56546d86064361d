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
  mutable std::mutex mutex_;
  std::vector<Target> targets_;
};

} // namespace parvello
