/*
 * Runs a Qt Multimedia capture session for one device at a time, starting with a front-facing
 * camera. For each device it picks a preview format near kPresetSize and the largest still
 * resolution. Still requests are kept in stills_ by capture id, and each receiver is taken out
 * before it is called. So the first of success, error or timeout answers and the later ones find
 * nothing. Switching devices rebuilds the QCamera, keeps the torch mode and restarts it only when
 * start() was called last.
 */
#include "camera/DeviceCameraSource.h"

#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace parvello {

// Null when no video input exists or no device can be chosen.
std::unique_ptr<DeviceCameraSource> DeviceCameraSource::openFront() {
  const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
  if (devices.isEmpty())
    return nullptr;
  const QCameraDevice front = frontDevice(devices, QMediaDevices::defaultVideoInput());
  if (front.isNull())
    return nullptr;
  return std::unique_ptr<DeviceCameraSource>(new DeviceCameraSource(front));
}

// Prefers the first front-facing device, then the given fallback, then the first in the list; an
// empty list with a null fallback gives a null device.
QCameraDevice DeviceCameraSource::frontDevice(const QList<QCameraDevice> &devices,
                                              const QCameraDevice &fallback) {
  for (const QCameraDevice &device : devices)
    if (device.position() == QCameraDevice::FrontFace)
      return device;
  if (!fallback.isNull())
    return fallback;
  return devices.isEmpty() ? QCameraDevice() : devices.first();
}

// Returns current itself when nothing else fits, which is how canSwitchCamera and switchCamera
// tell that there is no other camera.
QCameraDevice DeviceCameraSource::otherDevice(const QList<QCameraDevice> &devices,
                                              const QCameraDevice &current, bool currentIsFront) {
  const QCameraDevice::Position wanted =
      currentIsFront ? QCameraDevice::BackFace : QCameraDevice::FrontFace;
  for (const QCameraDevice &device : devices)
    if (device.position() == wanted && device != current)
      return device;
  // Positions unknown: the next camera in the list.
  const qsizetype at = devices.indexOf(current);
  if (devices.size() < 2 || at < 0)
    return current;
  // Wraps around: with three devices and the current one at index 2, index 0 is chosen.
  return devices.at((at + 1) % devices.size());
}

QCameraFormat DeviceCameraSource::presetFormat(const QList<QCameraFormat> &formats) {
  // 640x480 counts, since 640*3 and 480*4 are both 1920.
  auto isFourByThree = [](const QSize &size) { return size.width() * 3 == size.height() * 4; };
  const bool anyFourByThree = std::any_of(
      formats.begin(), formats.end(), [&](const auto &f) { return isFourByThree(f.resolution()); });
  QCameraFormat best;
  double bestDistance = std::numeric_limits<double>::max();
  for (const QCameraFormat &format : formats) {
    const QSize size = format.resolution();
    // Once any 4:3 format exists, all others are ignored; otherwise every format competes.
    if (anyFourByThree && !isFourByThree(size))
      continue;
    const double distance =
        std::hypot(size.width() - kPresetSize.width(), size.height() - kPresetSize.height());
    const bool nearer = distance < bestDistance;
    // Formats at equal distance go to the higher maximum frame rate.
    const bool fasterTie = distance == bestDistance && format.maxFrameRate() > best.maxFrameRate();
    if (nearer || fasterTie) {
      best = format;
      bestDistance = distance;
    }
  }
  // An empty list gives a null format, which useDevice leaves unset.
  return best;
}

QSize DeviceCameraSource::largestResolution(const QList<QSize> &resolutions) {
  QSize largest;
  // Areas are compared as qint64 so large sizes can't overflow int; ties keep the earlier size,
  // and an empty list gives an invalid size that useDevice skips.
  for (const QSize &size : resolutions)
    if (qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
      largest = size;
  return largest;
}

DeviceCameraSource::DeviceCameraSource(const QCameraDevice &device) {
  session_.setVideoSink(&sink_);
  session_.setImageCapture(&imageCapture_);
  imageCapture_.setQuality(QImageCapture::VeryHighQuality);
  connect(&imageCapture_, &QImageCapture::imageCaptured, this, [this](int id, const QImage &still) {
    // Stills are converted to premultiplied ARGB32 before being handed on.
    if (const StillReceiver done = stills_.take(id))
      done(still.convertToFormat(QImage::Format_ARGB32_Premultiplied), {});
  });
  connect(&imageCapture_, &QImageCapture::errorOccurred, this,
          [this](int id, QImageCapture::Error, const QString &message) {
            if (const StillReceiver done = stills_.take(id))
              done({}, message);
          });
  deliverFramesOf(sink_);
  // front_ starts true even when the chosen device came from the fallback, so the first switch
  // looks for a back-facing camera.
  useDevice(device, true);
}

DeviceCameraSource::~DeviceCameraSource() {
  // The camera is stopped and detached from the session before the members it refers to are
  // destroyed.
  if (camera_)
    camera_->stop();
  session_.setCamera(nullptr);
  session_.setImageCapture(nullptr);
  session_.setVideoSink(nullptr);
}

void DeviceCameraSource::useDevice(const QCameraDevice &device, bool front) {
  // The old camera is stopped and detached before camera_ is replaced, which destroys it along
  // with its error connection.
  if (camera_) {
    camera_->stop();
    session_.setCamera(nullptr);
  }
  device_ = device;
  front_ = front;
  camera_ = std::make_unique<QCamera>(device);
  const QCameraFormat format = presetFormat(device.videoFormats());
  if (!format.isNull())
    camera_->setCameraFormat(format);
  const QSize still = largestResolution(device.photoResolutions());
  if (!still.isEmpty())
    imageCapture_.setResolution(still);
  connect(camera_.get(), &QCamera::errorOccurred, this,
          [this](QCamera::Error error, const QString &message) {
            if (error != QCamera::NoError)
              Q_EMIT failed(tr("The camera stopped: %1").arg(message));
          });
  session_.setCamera(camera_.get());
  // The torch mode chosen earlier is applied to each new device.
  setTorchMode(torch_);
  // A switch made while stopped leaves the new camera stopped until start().
  if (running_)
    camera_->start();
}

void DeviceCameraSource::start() {
  running_ = true;
  camera_->start();
}

void DeviceCameraSource::stop() {
  running_ = false;
  camera_->stop();
}

bool DeviceCameraSource::canSwitchCamera() const {
  // Reads the device list afresh on each call, so cameras plugged in or removed later are seen.
  return otherDevice(QMediaDevices::videoInputs(), device_, front_) != device_;
}

void DeviceCameraSource::switchCamera() {
  const QCameraDevice other = otherDevice(QMediaDevices::videoInputs(), device_, front_);
  if (other != device_)
    useDevice(other, !front_);
}

void DeviceCameraSource::setTorchMode(QCamera::TorchMode mode) {
  // The mode is kept even when this device can't use it, so a later device that supports it gets
  // it.
  torch_ = mode;
  if (camera_->isTorchModeSupported(mode))
    camera_->setTorchMode(mode);
}

bool DeviceCameraSource::captureStill(StillReceiver done) {
  // Returns false when the capture can't be requested, so the caller falls back to a frame.
  if (!imageCapture_.isReadyForCapture())
    return false; // the newest frame serves
  const int id = imageCapture_.capture();
  if (id < 0)
    return false;
  stills_.insert(id, std::move(done));
  // A backend that never answers must not leave the shutter waiting.
  QTimer::singleShot(kStillTimeoutMs, this, [this, id] {
    if (const StillReceiver late = stills_.take(id))
      late({}, tr("The camera gave no photo in time."));
  });
  return true;
}

} // namespace parvello
