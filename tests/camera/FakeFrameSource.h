#pragma once

#include "camera/FrameSource.h"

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

  void start() override { running = true; }
  void stop() override { running = false; }
  QString description() const override { return QStringLiteral("fake camera"); }
  bool isFrontFacing() const override { return front; }
  bool canSwitchCamera() const override { return switchable; }
  void switchCamera() override {
    if (switchable)
      front = !front;
  }
  void setTorchMode(QCamera::TorchMode mode) override { torch = mode; }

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
