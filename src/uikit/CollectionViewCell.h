#pragma once

#include "uikit/LayerStyle.h"

#include <QString>
#include <QWidget>

namespace parvello {

class CellBorderOverlay;

// One item of a CollectionView. Cells are made by the collection view from
// the factory registered for their reuse identifier and handed out again for
// other items once theirs scrolls away or the list is reloaded; subclasses
// build their subviews in the constructor.
class CollectionViewCell : public QWidget {
  Q_OBJECT
public:
  explicit CollectionViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
  ~CollectionViewCell() override;

  const QString &reuseIdentifier() const { return reuseIdentifier_; }

  bool isSelected() const { return selected_; }
  // Called by the collection view whenever it (re)states the selection.
  virtual void setSelected(bool selected);

  // Called before the cell is given out for another item.
  virtual void prepareForReuse() {}

  // The cell's own layer: rounded corners and a border drawn over its
  // subviews.
  const LayerStyle &layerStyle() const { return layer_; }
  void setLayerStyle(const LayerStyle &style);

  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor &color);

protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QString reuseIdentifier_;
  bool selected_ = false;
  LayerStyle layer_;
  QColor background_ = Qt::transparent;
  CellBorderOverlay *overlay_ = nullptr;
};

} // namespace parvello
