/*
 * Builds a tool-menu cell whose icon view and title label are made once and re-placed by the
 * shared cell layout on each resize.
 */
#include "ui/MainBtnsCell.h"

#include "ui/CellLayout.h"

namespace parvello {

MainBtnsCell::MainBtnsCell(QWidget *parent)
    : CollectionViewCell(kReuseIdentifier, parent), btnImageView(new ImageView(this)),
      btnTextLbl(new Label(this)) {
  btnImageView->setContentMode(ImageView::ContentMode::AspectFit);
  CellLayout::styleTitle(btnTextLbl, 10);
}

void MainBtnsCell::resizeEvent(QResizeEvent *event) {
  CollectionViewCell::resizeEvent(event);
  // The icon and title take their frames from the cell's current rect, so they are re-placed on
  // every resize.
  CellLayout::placeIconAndTitle(rect(), btnImageView, btnTextLbl);
}

} // namespace parvello
