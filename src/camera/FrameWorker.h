#pragma once

#include <QImage>
#include <QVideoFrame>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace parvello {

// The live chain's own thread. It processes the newest frame offered to it:
// a frame offered while another still waits replaces the waiting one, so at
// most one frame is being processed and one waits (no backlog, a delay of two
// frames at most). Jobs posted to it run between frames, in order.
class FrameWorker {
public:
  // A frame as a source delivers it: from a media backend, or a picture.
  using Frame = std::variant<QVideoFrame, QImage>;
  using Process = std::function<void(const Frame &frame)>;

  explicit FrameWorker(Process process);
  // Finishes the frame or job in hand, drops the rest and joins the thread.
  ~FrameWorker();

  FrameWorker(const FrameWorker &) = delete;
  FrameWorker &operator=(const FrameWorker &) = delete;

  // From any thread.
  void offer(Frame frame);
  void post(std::function<void()> job);

  // Counters since creation: frames offered, frames replaced while waiting,
  // frames processed.
  quint64 offeredCount() const { return offered_; }
  quint64 droppedCount() const { return dropped_; }
  quint64 processedCount() const { return processed_; }

private:
  void run();

  Process process_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Frame> waiting_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::atomic<quint64> offered_{0};
  std::atomic<quint64> dropped_{0};
  std::atomic<quint64> processed_{0};
  std::thread thread_;
};

} // namespace parvello
