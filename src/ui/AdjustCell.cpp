/*
 * Builds an adjustment tile with an aspect-fit icon and a 10-point title, and lays both out
 * through CellLayout each time the cell's size changes.
 */
#include "ui/AdjustCell.h"

#include "ui/CellLayout.h"

namespace parvello {

AdjustCell::AdjustCell(QWidget *parent)
    : CollectionViewCell(kReuseIdentifier, parent), adjustImageView(new ImageView(this)),
      adjustLblName(new Label(this)) {
  adjustImageView->setContentMode(ImageView::ContentMode::AspectFit);
  CellLayout::styleTitle(adjustLblName, 10);
}

void AdjustCell::resizeEvent(QResizeEvent *event) {
  CollectionViewCell::resizeEvent(event);
  CellLayout::placeIconAndTitle(rect(), adjustImageView, adjustLblName);
}

} // namespace parvello
