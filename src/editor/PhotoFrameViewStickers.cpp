// Picture stickers: a new one goes in the middle of the canvas, selected.
// The text style panel follows the sticker the user taps or moves.
#include "editor/CanvasImageView.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "services/Assets.h"
#include "uikit/BottomConstraint.h"

namespace parvello {

namespace {
constexpr qreal kStickerSide = 100;
constexpr qreal kTextPanelHidden = 400;
constexpr int kTextPanelMs = 500;
} // namespace

void PhotoFrameView::placeSticker(const QString &name) {
  auto *content = new CanvasImageView(QSizeF(kStickerSide, kStickerSide));
  content->setImage(Assets::image(name));
  content->setContentMode(CanvasImageView::ContentMode::AspectFit);
  content->setData(0, stickerRegistry_->count());
  auto *container = new StickerContainer(content);
  const QSizeF size = canvasSize();
  container->setCenter(QPointF(size.width() * 0.5, size.height() * 0.5));
  stickerRegistry_->place(container, StickerRegistry::Kind::Picture);
}

void PhotoFrameView::followSticker(StickerContainer *container) {
  const bool isText = stickerRegistry_->isText(container);
  textAdjustViewBottomConstraint->animateTo(isText ? 0 : kTextPanelHidden, kTextPanelMs,
                                            BottomConstraint::easeIn());
}

} // namespace parvello
