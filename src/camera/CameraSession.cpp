/*
 * Owns the camera screen's frame chain: a still camera feeding a skin-smoothing filter, which
 * feeds the preview. After chooseLook, relinkFilterChain inserts a look filter ahead of smoothing.
 * start must come first, because it makes the camera and stores the preview that later calls link
 * to. Every call allows for there being no camera and still links the filters to the preview.
 */
#include "camera/CameraSession.h"

#include "camera/CameraFilterPipeline.h"
#include "camera/FixedLookFilter.h"
#include "camera/FrameWatchdog.h"
#include "camera/PassThroughFilter.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "services/Catalogues.h"
#include "services/Settings.h"

#include <QCamera>

namespace parvello {

CameraSession::CameraSession()
    : filter_(std::make_shared<PassThroughFilter>()),
      smoothingFilter_(std::make_shared<SkinSmoothingFrameFilter>()) {}

CameraSession::~CameraSession() = default;

void CameraSession::start(std::shared_ptr<FrameInput> preview, QObject *context,
                          std::function<void(const QString &reason)> failed) {
  preview_ = std::move(preview);
  camera_ = CameraFilterPipeline::makeStillCamera();
  if (camera_) {
    camera_->setHorizontallyMirrorFrontFacingCamera(true);
    QObject::connect(camera_.get(), &StillCamera::failed, context, std::move(failed));
  }
  // The factor is set before capture starts at the end of start, so the first frames are already
  // smoothed with it.
  smoothingFilter_->setDistanceNormalizationFactor(0.5f);
  // At start the chain skips filter_ and runs camera to smoothing to preview.
  if (camera_)
    camera_->addTarget(smoothingFilter_);
  smoothingFilter_->addTarget(preview_);
  if (camera_)
    camera_->startCameraCapture();
}

void CameraSession::watchFrames(std::function<bool()> onShow) {
  if (camera_)
    watchdog_ = std::make_unique<FrameWatchdog>(camera_.get(), std::move(onShow));
}

void CameraSession::chooseLook(int tag) {
  // Tag 0 means no look, so a pass-through filter stands in the look's place.
  if (tag == 0) {
    filter_ = std::make_shared<PassThroughFilter>();
    return;
  }
  // A look filter takes the look named in "imgName" when it is made.
  Settings::setString(QStringLiteral("imgName"), Catalogues::filterArray().value(tag));
  // This only replaces filter_; the running chain keeps the old links until relinkFilterChain is
  // called.
  filter_ = std::make_shared<FixedLookFilter>();
}

void CameraSession::relinkFilterChain() {
  if (camera_) {
    // Removing every target drops the camera's direct link to smoothingFilter_ made in start, so
    // the camera feeds only filter_.
    camera_->removeAllTargets();
    camera_->addTarget(filter_);
  }
  filter_->addTarget(smoothingFilter_);
  smoothingFilter_->addTarget(preview_);
}

Image CameraSession::lookThumbnail(const Image &sample) {
  // A fresh filter is made on each call, so it picks up whatever look is currently stored under
  // imgName.
  thumbnailLookFilter_ = std::make_shared<FixedLookFilter>();
  return thumbnailLookFilter_->filterImage(sample);
}

CameraSession::Flash CameraSession::cycleFlash() {
  static constexpr QCamera::TorchMode kTorch[] = {QCamera::TorchOff, QCamera::TorchOn,
                                                  QCamera::TorchAuto};
  // Cycles off, on, auto and back; for example, from auto (2) the next value is (2+1)%3 = 0, off.
  // The state advances even with no camera, and its number indexes kTorch.
  flash_ = Flash((int(flash_) + 1) % 3);
  if (camera_)
    camera_->source()->setTorchMode(kTorch[int(flash_)]);
  return flash_;
}

} // namespace parvello
