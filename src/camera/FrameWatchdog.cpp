#include "camera/FrameWatchdog.h"

#include "camera/StillCamera.h"

namespace parvello {

FrameWatchdog::FrameWatchdog(StillCamera *camera, std::function<bool()> onShow, QObject *parent)
    : QObject(parent), camera_(camera), onShow_(std::move(onShow)) {
  quiet_.start();
  timer_.setInterval(kCheckMs);
  connect(&timer_, &QTimer::timeout, this, &FrameWatchdog::check);
  timer_.start();
}

void FrameWatchdog::check() {
  const quint64 frames = camera_->framesOffered();
  const bool onShow = camera_->isCapturing() && onShow_();
  // Quiet time counts only while the preview can be seen: coming back to
  // the camera after a while elsewhere starts a fresh wait.
  if (frames != lastFrames_ || !onShow || !wasOnShow_) {
    lastFrames_ = frames;
    wasOnShow_ = onShow;
    quiet_.restart();
    return;
  }
  if (quiet_.elapsed() < kStallMs)
    return;
  ++restarts_;
  qWarning("No camera frame for %lld ms: restarting %s", static_cast<long long>(quiet_.elapsed()),
           qPrintable(camera_->source()->description()));
  camera_->restartSource();
  quiet_.restart();
}

} // namespace parvello
