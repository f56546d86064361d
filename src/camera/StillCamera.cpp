/*
 * Feeds a source's frames to a worker thread, which converts each one, crops it upright and
 * forwards it down the chain. Captures are posted to the same worker. Each capture reruns the
 * full-size crop through every filter on the path to its stage and reports back by a queued call.
 */
#include "camera/StillCamera.h"

#include "camera/FrameFilter.h"
#include "camera/PortraitCrop.h"
#include "camera/VideoFrameConverter.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace parvello {

namespace {

// The stages from `from`'s targets down to `stage`, in order; empty when
// `stage` is not downstream of `from`.
std::vector<const FrameFilter *> pathTo(const FrameOutput &from, const FrameFilter *stage,
                                        int depth = 0) {
  if (depth > 16) // the chain is short; a loop ends here
    return {};
  // Depth-first search: the first target whose subtree holds the stage gives the path, and targets
  // that are not filters, such as the preview, are skipped.
  for (const FrameOutput::Target &target : from.targets()) {
    const auto *filter = dynamic_cast<const FrameFilter *>(target.get());
    if (!filter)
      continue;
    if (filter == stage)
      return {filter};
    std::vector<const FrameFilter *> rest = pathTo(*filter, stage, depth + 1);
    if (!rest.empty()) {
      rest.insert(rest.begin(), filter);
      return rest;
    }
  }
  return {};
}

} // namespace

StillCamera::StillCamera(std::unique_ptr<FrameSource> source, QObject *parent)
    : QObject(parent), source_(std::move(source)),
      worker_(std::make_unique<FrameWorker>(
          [this](const FrameWorker::Frame &frame) { processFrame(frame); })) {
  // The receiver holds the worker's raw pointer. The destructor stops and drops the source before
  // the worker goes.
  source_->setReceiver(
      [worker = worker_.get()](FrameWorker::Frame frame) { worker->offer(std::move(frame)); });
  connect(source_.get(), &FrameSource::failed, this, [this](const QString &message) {
    // Clearing capturing_ makes isCapturing() false, so the watchdog stops counting quiet time and
    // so never restarts this source.
    capturing_ = false;
    Q_EMIT failed(message);
  });
}

StillCamera::~StillCamera() {
  // The source goes first, so that no frame arrives for a worker that is gone.
  source_->stop();
  source_.reset();
  worker_.reset();
}

void StillCamera::startCameraCapture() {
  capturing_ = true;
  source_->start();
}

void StillCamera::restartSource() {
  source_->stop();
  source_->start();
}

void StillCamera::setHorizontallyMirrorFrontFacingCamera(bool mirror) {
  mirrorFront_ = mirror;
  // Frames are mirrored only while the current source faces the user, and rotateCamera recomputes
  // this after each switch.
  mirrorFrames_ = mirrorFront_ && source_->isFrontFacing();
}

void StillCamera::rotateCamera() {
  source_->switchCamera();
  mirrorFrames_ = mirrorFront_ && source_->isFrontFacing();
}

void StillCamera::capturePhotoProcessedUpToFilter(const FrameFilter *stage,
                                                  CaptureCompletion completion) {
  PendingCapture capture{stage, std::move(completion)};
  // The still may arrive after this camera is gone, and the QPointer lets the callback return
  // instead.
  QPointer<StillCamera> self(this);
  const bool still =
      source_->captureStill([self, capture](const QImage &picture, const QString &error) {
        if (!self)
          return;
        if (picture.isNull()) {
          capture.completion(Image(), error);
          return;
        }
        self->worker_->post(
            [self = self.data(), picture, capture] { self->runCapture(picture, capture); });
      });
  // Sources that take no stills of their own fall back on the newest frame.
  if (!still)
    captureNewestFrame(std::move(capture));
}

void StillCamera::captureNewestFrame(PendingCapture capture) {
  worker_->post([this, capture = std::move(capture)] {
    // Before any frame has come, the capture waits in pendingCaptures_ and runs on the next frame
    // that processFrame accepts.
    if (newest_.isNull())
      pendingCaptures_.push_back(capture);
    else
      runCapture(newest_, capture);
  });
}

void StillCamera::processFrame(const FrameWorker::Frame &frame) {
  const QImage picture = std::holds_alternative<QVideoFrame>(frame)
                             ? VideoFrameConverter::toImage(std::get<QVideoFrame>(frame))
                             : std::get<QImage>(frame);
  const Image upright = PortraitCrop::apply(picture, mirrorFrames_);
  // A frame that crops to nothing is skipped: it neither becomes newest_ nor releases the pending
  // captures.
  if (upright.isNull())
    return;
  newest_ = picture;
  // exchange empties the list before the captures run, so each one runs only once.
  for (const PendingCapture &capture : std::exchange(pendingCaptures_, {}))
    runCapture(picture, capture);
  forwardFrame(upright);
}

void StillCamera::runCapture(const QImage &still, const PendingCapture &capture) {
  const std::vector<const FrameFilter *> path = pathTo(*this, capture.stage);
  Image photo;
  QString error;
  // The path is empty when the stage is not below this camera or lies beyond the depth limit.
  if (path.empty()) {
    error = tr("No frame reaches that stage of the camera's chain.");
  } else {
    photo = PortraitCrop::full(still, mirrorFrames_);
    for (const FrameFilter *filter : path)
      photo = filter->filterImage(photo);
  }
  // The call is queued onto this object's thread, so completion runs there and not on the worker.
  QMetaObject::invokeMethod(
      this, [completion = capture.completion, photo, error] { completion(photo, error); },
      Qt::QueuedConnection);
}

} // namespace parvello
