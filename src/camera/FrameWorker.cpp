/*
 * Runs one thread that takes posted jobs before any waiting frame. Frames are processed outside
 * the lock, so offer() never waits for processing to finish.
 */
#include "camera/FrameWorker.h"

namespace parvello {

FrameWorker::FrameWorker(Process process)
    : process_(std::move(process)), thread_([this] { run(); }) {}

FrameWorker::~FrameWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void FrameWorker::offer(Frame frame) {
  ++offered_;
  {
    std::lock_guard lock(mutex_);
    // A frame that is still waiting is overwritten and counted as dropped. For example, three
    // offers during one long process call leave one frame waiting and two dropped.
    if (waiting_)
      ++dropped_;
    waiting_ = std::move(frame);
  }
  wake_.notify_one();
}

void FrameWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void FrameWorker::run() {
  for (;;) {
    std::function<void()> job;
    std::optional<Frame> frame;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || waiting_ || !jobs_.empty(); });
      // Stopping is checked first, so jobs and frames still queued are discarded.
      if (stopping_)
        return;
      if (!jobs_.empty()) {
        job = std::move(jobs_.front());
        jobs_.pop_front();
      } else {
        frame.swap(waiting_);
      }
    }
    if (job) {
      job();
    } else if (frame) {
      process_(*frame);
      ++processed_;
    }
  }
}

} // namespace parvello
