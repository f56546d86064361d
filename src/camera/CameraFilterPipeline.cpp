#include "camera/CameraFilterPipeline.h"

#include "camera/DeviceCameraSource.h"
#include "camera/StillCamera.h"
#include "camera/StillImageSource.h"
#include "camera/VideoFileSource.h"

#include <QFileInfo>
#include <QImageReader>

namespace parvello {

namespace {

CameraFilterPipeline::SourceFactory &currentFactory() {
  static CameraFilterPipeline::SourceFactory factory;
  return factory;
}

std::unique_ptr<FrameSource> openDeviceCamera() {
  CameraFilterPipeline::selectMediaBackend();
  return DeviceCameraSource::openFront();
}

} // namespace

void CameraFilterPipeline::useDeviceCamera() {
  currentFactory() = openDeviceCamera;
}

void CameraFilterPipeline::useFile(const QString &path) {
  currentFactory() = [path] { return openFile(path); };
}

void CameraFilterPipeline::useNoCamera() {
  currentFactory() = [] { return std::unique_ptr<FrameSource>(); };
}

void CameraFilterPipeline::useSourceFactory(SourceFactory factory) {
  currentFactory() = std::move(factory);
}

std::unique_ptr<StillCamera> CameraFilterPipeline::makeStillCamera() {
  const SourceFactory &factory = currentFactory() ? currentFactory() : openDeviceCamera;
  std::unique_ptr<FrameSource> source = factory();
  if (!source)
    return nullptr;
  return std::make_unique<StillCamera>(std::move(source));
}

std::unique_ptr<FrameSource> CameraFilterPipeline::openFile(const QString &path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  // A multi-frame format (an animated picture) is left to the video decoder.
  if (reader.canRead() && !reader.supportsAnimation()) {
    const QImage picture = reader.read();
    if (!picture.isNull())
      return std::make_unique<StillImageSource>(picture, QFileInfo(path).fileName());
  }
  selectMediaBackend();
  return std::make_unique<VideoFileSource>(path);
}

void CameraFilterPipeline::selectMediaBackend() {
  // Qt's GStreamer backend needs a set of GStreamer plugins to play anything;
  // the FFmpeg backend ships with Qt Multimedia itself and also opens V4L2
  // cameras.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

} // namespace parvello
