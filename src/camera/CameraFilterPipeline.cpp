/*
 * Keeps one process-wide source factory, set by the use* calls, that decides where camera frames
 * come from; makeStillCamera calls it each time a screen needs a camera. openFile picks a source
 * by sniffing the file's leading bytes. Still photos become a single-picture source, and animated
 * pictures and videos go to the video decoder. Files that cannot be opened, read or recognised
 * become a source that carries the reason.
 */
#include "camera/CameraFilterPipeline.h"

#include "camera/DeviceCameraSource.h"
#include "camera/RefusedFileSource.h"
#include "camera/StillCamera.h"
#include "camera/StillImageSource.h"
#include "camera/VideoFileSource.h"
#include "camera/VideoSignature.h"
#include "pixels/PhotoFormat.h"
#include "pixels/PhotoReader.h"
#include "pixels/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace parvello {

namespace {

CameraFilterPipeline::SourceFactory &currentFactory() {
  // The function-local static is built on first use; while it is an empty std::function, no use*
  // call has run.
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
  // The path is captured by value, and the file is opened anew on each makeStillCamera call, not
  // when useFile runs.
  currentFactory() = [path] { return openFile(path); };
}

void CameraFilterPipeline::useNoCamera() {
  // The factory yields a null source, so makeStillCamera returns nullptr.
  currentFactory() = [] { return std::unique_ptr<FrameSource>(); };
}

void CameraFilterPipeline::useSourceFactory(SourceFactory factory) {
  currentFactory() = std::move(factory);
}

std::unique_ptr<StillCamera> CameraFilterPipeline::makeStillCamera() {
  // An unset factory falls back to the device camera, which makes the device camera the default
  // without a call to useDeviceCamera.
  const SourceFactory &factory = currentFactory() ? currentFactory() : openDeviceCamera;
  std::unique_ptr<FrameSource> source = factory();
  if (!source)
    return nullptr;
  return std::make_unique<StillCamera>(std::move(source));
}

std::unique_ptr<FrameSource> CameraFilterPipeline::openFile(const QString &path) {
  const QString name = QFileInfo(path).fileName();
  QFile file;
  QString error;
  if (!RegularFile::open(path, file, &error))
    return std::make_unique<RefusedFileSource>(name, error);
  // Only the first VideoSignature::kSize bytes are peeked, so the file name's extension plays no
  // part in the decision.
  const QByteArray head = file.peek(VideoSignature::kSize);
  const QByteArray photo = PhotoFormat::recognise(head);
  // An animated picture is left to the video decoder.
  const bool animated =
      photo == "gif" || (photo == "webp" && QImageReader(&file, "webp").supportsAnimation());
  if (!photo.isEmpty() && !animated) {
    // The WebP animation check reads through the same QFile, so the position is rewound before the
    // photo reader starts.
    file.seek(0);
    const Image picture = PhotoReader::read(file, name, &error);
    if (picture.isNull())
      return std::make_unique<RefusedFileSource>(name, error);
    return std::make_unique<StillImageSource>(picture.qimage(), name);
  }
  // For example, an SVG or a text file matches neither a photo format nor a video signature, so it
  // is refused with this message.
  if (!animated && !VideoSignature::isVideo(head))
    return std::make_unique<RefusedFileSource>(
        name,
        QCoreApplication::translate("CameraFilterPipeline", "it is neither a photo nor a video."));
  // The backend is chosen before VideoFileSource is made, as selectMediaBackend must precede the
  // first use of Qt Multimedia.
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
