/*
 * Wires the frames panel: an opacity slider and a strip of frame thumbnails. Both act straight on
 * the canvas's front image view, which holds the chosen frame and its alpha. open records that
 * layer's image and the slider value. cancel puts both back, while Done only hides the panel
 * because the frame is already in place.
 */
#include "editor/FramesTool.h"

#include "editor/CanvasImageView.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "uikit/Label.h"
#include "uikit/Slider.h"

#include <QAbstractButton>

namespace parvello {

FramesTool::FramesTool(EditorCanvas &canvas, StickerRegistry &stickers, QWidget *screen)
    : EditorTool(screen), canvas_(canvas),
      stickers_(stickers), parameters_{Catalogues::frameArray(), Catalogues::frameThumbsArray()},
      panel_(new EditorPanel(QStringLiteral("FRAMES"), false, screen)) {
  // The screen width sizes the slider: it starts at x 90 and is w − 110 wide, leaving a 20-point
  // margin, e.g. w = 390 gives 280, ending at 370.
  const int w = screen->width();
  // Opacity of the frame layer, then the frame strip.
  QWidget *opacityRow = panel_->addArea(44, QStringLiteral("frameOpacityRow"));
  EditorWidgets::caption(QStringLiteral("Opacity"), opacityRow)->setGeometry(20, 0, 70, 44);
  overlayOpacitySlider_ = EditorWidgets::slider(QStringLiteral("overlayOpacitySlider"), opacityRow);
  // The range is 0 to 1 and the slider starts at 1, a fully opaque frame.
  overlayOpacitySlider_->setRange(kMinimumOpacity, kMaximumOpacity);
  overlayOpacitySlider_->setValue(kMaximumOpacity);
  overlayOpacitySlider_->setGeometry(90, 0, w - 110, 44);
  EditorWidgets::setThumbs(overlayOpacitySlider_);
  frameView_ = panel_->addArea(82, QStringLiteral("frameView"));
  panel_->finish(EditorPanel::kHidden);

  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { framesDone(); });
  // The slider's value drives the layer's alpha through opacitySlider on every change.
  connect(overlayOpacitySlider_, &Slider::valueChanged, this,
          [this] { opacitySlider(overlayOpacitySlider_); });
}

void FramesTool::open() {
  // A snapshot for cancel, taken every time the panel opens.
  openedFrame_ = canvas_.frontImageView()->image();
  openedOpacity_ = overlayOpacitySlider_->value();
  panel_->slideIn();
}

void FramesTool::cancel() {
  canvas_.frontImageView()->setImage(openedFrame_);
  overlayOpacitySlider_->setValue(openedOpacity_);
  // The alpha is set directly as well, not left to the slider's valueChanged handler.
  canvas_.frontImageView()->setAlpha(openedOpacity_);
  panel_->slideOut(EditorPanel::kHideMs);
}

void FramesTool::setUpStrips() {
  frameScrollView_ = EditorWidgets::strip(
      frameView_, StripLayouts::frames(parameters_.frameThumbsArray, [this](int tag) {
        framebuttonTapped(frameScrollView_->item(tag));
      }));
}

int FramesTool::frameScrollViewCount() const {
  return frameScrollView_ ? frameScrollView_->itemCounter() : 0;
}

BottomConstraint *FramesTool::frameViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void FramesTool::framebuttonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  const int index = sender->tag();
  // Tag 0 sets a null Image, which removes the frame; any other tag loads the asset from
  // frameArray, while the strip shows frameThumbsArray at the same indices.
  canvas_.frontImageView()->setImage(index != 0 ? Assets::image(parameters_.frameArray.value(index))
                                                : Image());
  stickers_.bringStickersToFront();
}

void FramesTool::opacitySlider(Slider *sender) {
  // The slider's 0-to-1 value is used as the alpha as it is.
  canvas_.frontImageView()->setAlpha(sender->value());
}

void FramesTool::framesDone() {
  panel_->slideOut(EditorPanel::kHideMs);
}

} // namespace parvello
