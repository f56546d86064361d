#pragma once

#include "pixels/Image.h"

#include <QObject>
#include <functional>
#include <memory>

namespace parvello {

class FixedLookFilter;
class FrameFilter;
class FrameWatchdog;
class FrameInput;
class SkinSmoothingFrameFilter;
class StillCamera;

// The camera screen's state apart from its widgets: the live camera and its
// chain (camera -> look -> smoothing -> preview), the flash state, the last
// overlay picture chosen and whether a frame or sparkle panel was opened
// last.
class CameraSession {
public:
  // The flash's states in the order a tap moves through them.
  enum class Flash { Off, On, Auto };

  CameraSession();
  ~CameraSession();

  // Opens the camera (none when no camera can be opened) and links camera
  // -> smoothing -> `preview`; the camera starts delivering frames.
  // `failed` hears, in `context`, why the camera stopped for good.
  void start(std::shared_ptr<FrameInput> preview, QObject *context,
             std::function<void(const QString &reason)> failed);
  // The live camera; null when none could be opened.
  StillCamera *camera() const { return camera_.get(); }
  // Restarts the camera's source when it stops delivering while `onShow`
  // says the preview can be seen (nothing without a camera).
  void watchFrames(std::function<bool()> onShow);
  // The watchdog; null without a camera or before watchFrames().
  const FrameWatchdog *watchdog() const { return watchdog_.get(); }

  // The look stage: a placeholder until the first look is chosen, then a
  // FixedLookFilter or a PassThroughFilter in front of the smoothing.
  const std::shared_ptr<FrameFilter> &filter() const { return filter_; }
  // The smoothing stage, also where captures are taken from.
  const std::shared_ptr<SkinSmoothingFrameFilter> &smoothingFilter() const {
    return smoothingFilter_;
  }
  // Look `tag` of the look strip (0 is none) becomes the look stage; the
  // chain takes it at relinkFilterChain().
  void chooseLook(int tag);
  // Re-links the live chain: camera -> look -> smoothing -> preview.
  void relinkFilterChain();
  // The look named in "imgName" over `sample`, by a look filter made for it.
  Image lookThumbnail(const Image &sample);

  Flash flash() const { return flash_; }
  // The next flash state, handed on to the camera's torch.
  Flash cycleFlash();

  // Set as the panels open and the strips choose; captures follow what the
  // preview shows instead.
  bool isFrame() const { return isFrame_; }
  void setIsFrame(bool frame) { isFrame_ = frame; }
  // The last frame or sparkle picture chosen (kept when "none" is chosen).
  const Image &frameImage() const { return frameImage_; }
  void setFrameImage(const Image &image) { frameImage_ = image; }

private:
  std::unique_ptr<StillCamera> camera_;
  // Goes before the camera it watches.
  std::unique_ptr<FrameWatchdog> watchdog_;
  std::shared_ptr<FrameFilter> filter_;
  std::shared_ptr<SkinSmoothingFrameFilter> smoothingFilter_;
  // The look filter made last for a look thumbnail.
  std::shared_ptr<FixedLookFilter> thumbnailLookFilter_;
  std::shared_ptr<FrameInput> preview_;
  Flash flash_ = Flash::Off;
  bool isFrame_ = false;
  Image frameImage_;
};

} // namespace parvello
