#pragma once

#include "camera/FrameSource.h"

#include <QCameraDevice>
#include <QCameraFormat>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QVideoSink>
#include <memory>

namespace parvello {

// The device's camera through Qt Multimedia (QCamera, a capture session and a
// video sink). It starts on the front camera (the one facing the user, else
// the default one) in the format nearest 640 x 480 at 4:3, and switches to
// the back-facing camera, or to the next one when positions are unknown.
// Stills are taken by the session's image capture at the largest photo
// resolution the camera names.
class DeviceCameraSource : public FrameSource {
  Q_OBJECT
public:
  static constexpr QSize kPresetSize{640, 480};
  static constexpr int kStillTimeoutMs = 10000;

  // The front camera, or nullptr when the machine has no camera.
  static std::unique_ptr<DeviceCameraSource> openFront();

  // The camera that plays the front one among `devices`, and the one a switch
  // away from `current` (the same one when there is no other).
  static QCameraDevice frontDevice(const QList<QCameraDevice> &devices,
                                   const QCameraDevice &fallback);
  static QCameraDevice otherDevice(const QList<QCameraDevice> &devices,
                                   const QCameraDevice &current, bool currentIsFront);
  // The format nearest 640 x 480 among the 4:3 ones (among all when none is
  // 4:3), ties going to the higher frame rate; a null format for none.
  static QCameraFormat presetFormat(const QList<QCameraFormat> &formats);
  // The largest of `resolutions` by area; an empty size for none.
  static QSize largestResolution(const QList<QSize> &resolutions);

  ~DeviceCameraSource() override;

  void start() override;
  void stop() override;
  QString description() const override { return device_.description(); }

  bool isFrontFacing() const override { return front_; }
  bool canSwitchCamera() const override;
  void switchCamera() override;
  void setTorchMode(QCamera::TorchMode mode) override;
  bool captureStill(StillReceiver done) override;

private:
  explicit DeviceCameraSource(const QCameraDevice &device);
  void useDevice(const QCameraDevice &device, bool front);

  QCameraDevice device_;
  bool front_ = true;
  bool running_ = false;
  QCamera::TorchMode torch_ = QCamera::TorchOff;
  QVideoSink sink_;
  QMediaCaptureSession session_;
  QImageCapture imageCapture_;
  // Stills asked for and not delivered yet, by capture id.
  QHash<int, StillReceiver> stills_;
  std::unique_ptr<QCamera> camera_;
};

} // namespace parvello
