/*
 * Shows one sticker, aspect kept, in an image view inset on every side.
 */
#include "ui/StickerCell.h"

namespace parvello {

namespace {
constexpr int kInset = 6;
}

StickerCell::StickerCell(QWidget *parent)
    : CollectionViewCell(kReuseIdentifier, parent), stickerImageView(new ImageView(this)) {
  stickerImageView->setContentMode(ImageView::ContentMode::AspectFit);
}

void StickerCell::resizeEvent(QResizeEvent *event) {
  CollectionViewCell::resizeEvent(event);
  // A 60 × 60 cell gives a 48 × 48 frame at (6, 6).
  stickerImageView->setGeometry(rect().adjusted(kInset, kInset, -kInset, -kInset));
}

} // namespace parvello
