/*
 * Builds an effect thumbnail whose image fills the cell and is clipped to rounded corners, and
 * restyles its border whenever the selection changes.
 */
#include "ui/EffectCell.h"

namespace parvello {

EffectCell::EffectCell(QWidget *parent)
    : CollectionViewCell(kReuseIdentifier, parent), effectImageView(new ImageView(this)) {
  effectImageView->setContentMode(ImageView::ContentMode::AspectFill);
  effectImageView->setCornerRadius(kCornerRadius);
  effectImageView->setClipsToBounds(true);
  // Applies the unselected look from the start.
  setSelected(false);
}

void EffectCell::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  // Starts from the current layer style so its other settings survive; the radius is set again
  // each time.
  LayerStyle style = layerStyle();
  style.cornerRadius = kCornerRadius;
  style.borderWidth = selected ? kSelectedBorderWidth : 0;
  style.borderColor = selected ? QColor(Qt::white) : QColor(Qt::transparent);
  setLayerStyle(style);
}

void EffectCell::resizeEvent(QResizeEvent *event) {
  CollectionViewCell::resizeEvent(event);
  effectImageView->setGeometry(rect());
}

} // namespace parvello
