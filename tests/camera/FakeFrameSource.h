#pragma once

#include "camera/FrameSource.h"

#include <QTimer>
#include <QVideoFrame>
#include <QVideoFrameFormat>

namespace parvello::test {

// A camera for tests: delivers the frames it is given, as a device camera's
// backend would, and plays a front camera that switches to a back one.
class FakeFrameSource : public FrameSource {
public:
  bool running = false;
  bool front = true;
  bool switchable = true;
  QCamera::TorchMode torch = QCamera::TorchOff;
  int starts = 0;
  // A camera with a still capture of its own hands out `still` (or, when it
  // is null, fails with `stillError`) a moment after it is asked.
  bool takesStills = false;
  QImage still;
  QString stillError;

  void start() override {
    running = true;
    ++starts;
  }
  void stop() override { running = false; }
  QString description() const override { return QStringLiteral("fake camera"); }
  bool isFrontFacing() const override { return front; }
  bool canSwitchCamera() const override { return switchable; }
  void switchCamera() override {
    if (switchable)
      front = !front;
  }
  void setTorchMode(QCamera::TorchMode mode) override { torch = mode; }
  bool captureStill(StillReceiver done) override {
    if (!takesStills)
      return false;
    QTimer::singleShot(0, this, [this, done] { done(still, stillError); });
    return true;
  }

  void push(const QVideoFrame &frame) { deliver(frame); }
  void push(const QImage &picture) { deliver(picture); }
  void fail(const QString &message) { Q_EMIT failed(message); }
};

// A video frame in packed 32-bit RGB holding `picture`.
inline QVideoFrame videoFrameOf(const QImage &picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QVideoFrame frame(QVideoFrameFormat(rgb.size(), QVideoFrameFormat::Format_BGRX8888));
  frame.map(QVideoFrame::WriteOnly);
  for (int y = 0; y < rgb.height(); ++y)
    memcpy(frame.bits(0) + y * frame.bytesPerLine(0), rgb.constScanLine(y),
           size_t(rgb.width()) * 4);
  frame.unmap();
  return frame;
}

} // namespace parvello::test
