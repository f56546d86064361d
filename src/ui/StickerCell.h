#pragma once

#include "uikit/CollectionViewCell.h"
#include "uikit/ImageView.h"

namespace parvello {

// A sticker of the current category, shown whole inside the cell.
class StickerCell : public CollectionViewCell {
  Q_OBJECT
public:
  explicit StickerCell(QWidget *parent = nullptr);

  static inline const QString kReuseIdentifier = QStringLiteral("StickerCell");

  ImageView *stickerImageView;

protected:
  void resizeEvent(QResizeEvent *event) override;
};

} // namespace parvello
