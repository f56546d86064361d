// Frames: a decorative picture on its own layer above the photo, never merged
// into the working photo. Its opacity is the layer's alpha.
#include "editor/CanvasImageView.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerRegistry.h"
#include "services/Assets.h"
#include "uikit/Slider.h"

#include "ui/ThumbnailStripButton.h"

namespace parvello {

void PhotoFrameView::framebuttonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  const int index = sender->tag();
  frontImageView()->setImage(index != 0 ? Assets::image(frameArray.value(index)) : Image());
  stickerRegistry_->bringStickersToFront();
}

void PhotoFrameView::opacitySlider(Slider *sender) {
  frontImageView()->setAlpha(sender->value());
}

} // namespace parvello
