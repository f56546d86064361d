/*
 * A graphics item whose content is an immutable, shared StyledText. setStyle lays out a new
 * StyledText at the current frame width and hands it to restore, which swaps the pointer, asks a
 * StickerContainer parent to recentre, and repaints.
 */
#include "editor/TextStickerView.h"

#include "editor/StickerContainer.h"

#include <QPainter>

namespace parvello {

TextStickerView::TextStickerView(qreal widthPt, const TextStyle &style)
    : text_(std::make_shared<const StyledText>(style, widthPt)) {}

TextStickerView::~TextStickerView() = default;

void TextStickerView::setStyle(const TextStyle &style) {
  restore(std::make_shared<const StyledText>(style, text_->frameSize().width()));
}

void TextStickerView::restore(std::shared_ptr<const StyledText> text) {
  // This must come before the swap, because boundingRect reads text_ and the scene needs the old
  // bounds.
  prepareGeometryChange();
  text_ = std::move(text);
  // The container keeps the frame centred on its own centre.
  if (auto *container = dynamic_cast<StickerContainer *>(parentItem()))
    container->contentResized();
  update();
}

QRectF TextStickerView::boundingRect() const {
  return QRectF(QPointF(0, 0), text_->frameSize());
}

void TextStickerView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
  text_->paint(*painter);
}

} // namespace parvello
