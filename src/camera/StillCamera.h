#pragma once

#include "camera/FrameOutput.h"
#include "camera/FrameSource.h"
#include "camera/FrameWorker.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace parvello {

class FrameFilter;

// The still-camera source of the live chain. It takes the frames of its
// source (a device camera, a file), turns them upright into 3:4 portrait
// pictures, mirrors a front-facing camera when asked, and hands them to its
// targets on its own worker thread, which then runs the whole chain. When the
// worker is busy, the newest frame replaces the one waiting. A still capture
// runs the newest frame through the chain up to a given stage.
class StillCamera : public QObject, public FrameOutput {
  Q_OBJECT
public:
  // Told the captured picture or, when there is none, why; on the main thread.
  using CaptureCompletion = std::function<void(const Image &photo, const QString &error)>;

  explicit StillCamera(std::unique_ptr<FrameSource> source, QObject *parent = nullptr);
  ~StillCamera() override;

  // Whether a front-facing camera's frames are mirrored, as in a mirror.
  bool horizontallyMirrorFrontFacingCamera() const { return mirrorFront_; }
  void setHorizontallyMirrorFrontFacingCamera(bool mirror);
  // Whether frames are mirrored now (a front-facing camera, mirroring on).
  bool mirrorsFrames() const { return mirrorFrames_; }

  void startCameraCapture();
  bool isCapturing() const { return capturing_; }
  // Stops the source and starts it again (a source that stopped delivering).
  void restartSource();

  // Between the front and back cameras; nothing when there is no other.
  void rotateCamera();
  bool canRotateCamera() const { return source_->canSwitchCamera(); }
  bool isFrontFacing() const { return source_->isFrontFacing(); }

  FrameSource *source() const { return source_.get(); }

  // Takes a still at the highest resolution the source offers (a camera's
  // still capture; else the newest frame, or the first one when none has come
  // yet, at its full size), turns it into its centred 3:4 part at that size,
  // mirrored as the preview is, runs it from this camera through the chain up
  // to and including `stage` and hands the result (one pixel per point) to
  // `completion`. A stage that no frame reaches gives an error.
  void capturePhotoProcessedUpToFilter(const FrameFilter *stage, CaptureCompletion completion);

  // The worker's counters (see FrameWorker).
  quint64 framesOffered() const { return worker_->offeredCount(); }
  quint64 framesDropped() const { return worker_->droppedCount(); }
  quint64 framesProcessed() const { return worker_->processedCount(); }

Q_SIGNALS:
  // The source stopped for good.
  void failed(const QString &message);

private:
  struct PendingCapture {
    const FrameFilter *stage;
    CaptureCompletion completion;
  };

  void processFrame(const FrameWorker::Frame &frame);
  // On the worker thread.
  void runCapture(const QImage &still, const PendingCapture &capture);
  void captureNewestFrame(PendingCapture capture);

  std::unique_ptr<FrameSource> source_;
  bool mirrorFront_ = false;
  // What the worker reads: kept up to date on the main thread.
  std::atomic<bool> mirrorFrames_{false};
  bool capturing_ = false;
  // Touched on the worker thread only: the newest frame at its full size.
  QImage newest_;
  std::vector<PendingCapture> pendingCaptures_;
  std::unique_ptr<FrameWorker> worker_;
};

} // namespace parvello
