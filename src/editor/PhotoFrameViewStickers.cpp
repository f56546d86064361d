// The text style panel follows the sticker the user taps or moves.
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "uikit/BottomConstraint.h"

namespace parvello {

namespace {
constexpr qreal kTextPanelHidden = 400;
constexpr int kTextPanelMs = 500;
} // namespace

void PhotoFrameView::followSticker(StickerContainer *container) {
  const bool isText = stickerRegistry_->isText(container);
  textAdjustViewBottomConstraint->animateTo(isText ? 0 : kTextPanelHidden, kTextPanelMs,
                                            BottomConstraint::easeIn());
}

} // namespace parvello
