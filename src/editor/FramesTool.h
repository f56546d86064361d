#pragma once

#include "editor/EditorTool.h"
#include "pixels/Image.h"

#include <QStringList>

class QWidget;

namespace parvello {

class BottomConstraint;
class EditorCanvas;
class EditorPanel;
class Slider;
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// What the frame tool offers: the frames and their thumbnails, index 0
// "none" (no frame).
struct FrameParameters {
  QStringList frameArray;
  QStringList frameThumbsArray;
};

// Frames: a decorative picture on its own layer above the photo, never
// merged into the working photo. Its opacity is the layer's alpha; no field
// records which frame is chosen, the frame layer's image is the state.
class FramesTool : public EditorTool {
  Q_OBJECT
public:
  // The frame's opacity slider.
  static constexpr double kMinimumOpacity = 0;
  static constexpr double kMaximumOpacity = 1;

  FramesTool(EditorCanvas &canvas, StickerRegistry &stickers, QWidget *screen);

  void open() override;
  void setUpStrips() override;

  const FrameParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const override { return panel_; }
  void cancel() override;
  QWidget *frameView() const { return frameView_; }
  ThumbnailStrip *frameScrollView() const { return frameScrollView_; }
  int frameScrollViewCount() const;
  Slider *overlayOpacitySlider() const { return overlayOpacitySlider_; }
  BottomConstraint *frameViewBottomConstraint() const;

  // Shows the frame of the sender's tag (0: none); stickers stay on top.
  void framebuttonTapped(ThumbnailStripButton *sender);
  // The frame layer's alpha follows the slider.
  void opacitySlider(Slider *sender);
  // Hides the panel; nothing to commit, the frame is already in place.
  void framesDone();

private:
  EditorCanvas &canvas_;
  StickerRegistry &stickers_;
  FrameParameters parameters_;
  EditorPanel *panel_;
  Slider *overlayOpacitySlider_;
  QWidget *frameView_;
  ThumbnailStrip *frameScrollView_ = nullptr;
  // The frame layer when the panel opened.
  Image openedFrame_;
  double openedOpacity_ = 1;
};

} // namespace parvello
