/*
 * Paints a cell's background in its layer shape and keeps a child overlay, sized to the cell and
 * raised above every later child, that draws the layer's border on top of the cell's subviews.
 */
#include "uikit/CollectionViewCell.h"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>

namespace parvello {

// Draws the cell's border above every subview, as a layer border is drawn
// above its sublayers.
class CellBorderOverlay : public QWidget {
public:
  explicit CellBorderOverlay(CollectionViewCell *cell) : QWidget(cell), cell_(cell) {
    // Clicks and taps pass through the overlay to the cell and its subviews beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    cell_->layerStyle().paintBorder(painter, rect());
  }

private:
  CollectionViewCell *cell_;
};

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), reuseIdentifier_(reuseIdentifier) {
  overlay_ = new CellBorderOverlay(this);
  // resizeEvent keeps the overlay matching the cell's rect from here on.
  overlay_->setGeometry(rect());
}

CollectionViewCell::~CollectionViewCell() = default;

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
}

void CollectionViewCell::setLayerStyle(const LayerStyle &style) {
  // An equal style changes nothing, so no repaint is scheduled.
  if (layer_ == style)
    return;
  layer_ = style;
  // Raised again so the new border is drawn above any subviews.
  overlay_->raise();
  update();
  overlay_->update();
}

void CollectionViewCell::setBackgroundColor(const QColor &color) {
  background_ = color;
  update();
}

bool CollectionViewCell::event(QEvent *event) {
  // Subviews added by subclasses would otherwise cover the border.
  if (event->type() == QEvent::ChildAdded && overlay_ &&
      static_cast<QChildEvent *>(event)->child() != overlay_)
    overlay_->raise();
  return QWidget::event(event);
}

void CollectionViewCell::paintEvent(QPaintEvent *) {
  // A fully transparent background draws nothing, leaving whatever is behind the cell visible.
  if (background_.alpha() == 0)
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Filling the layer's shape rather than the plain rect clips the background to its rounded
  // corners.
  painter.fillPath(layer_.shape(rect()), background_);
}

void CollectionViewCell::resizeEvent(QResizeEvent *event) {
  overlay_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

} // namespace parvello
