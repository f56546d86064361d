#pragma once

#include "camera/FrameInput.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace parvello::test {

// The end of a chain under test: keeps every frame it is given.
class FrameRecorder : public FrameInput {
public:
  void newFrameReady(const Image &frame) override {
    std::lock_guard lock(mutex_);
    frames_.push_back(frame);
    arrived_.notify_all();
  }

  // Frame number `n` (from 1), waiting up to `ms` for it; null if it never came.
  Image waitForFrame(size_t n = 1, int ms = 5000) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return frames_.size() >= n; });
    return frames_.size() >= n ? frames_[n - 1] : Image();
  }

  size_t count() {
    std::lock_guard lock(mutex_);
    return frames_.size();
  }

private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Image> frames_;
};

} // namespace parvello::test
