#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

namespace parvello {

class CollectionView;

// Lays the items of one section out in lines: rows when scrolling vertically,
// columns when scrolling horizontally. A line takes as many items as fit with
// at least the item spacing between them; the free room of a line is shared
// out between its items (a line of one item centres it), and lines are the
// line spacing apart. Items smaller than their line are centred across it.
class CollectionViewFlowLayout {
public:
  virtual ~CollectionViewFlowLayout() = default;

  // The size of every item unless the collection's delegate gives one.
  virtual QSizeF itemSize() const { return itemSize_; }
  virtual void setItemSize(const QSizeF &size) { itemSize_ = size; }

  qreal minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(qreal spacing) { lineSpacing_ = spacing; }
  qreal minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(qreal spacing) { interitemSpacing_ = spacing; }

  Qt::Orientation scrollDirection() const { return direction_; }
  void setScrollDirection(Qt::Orientation direction) { direction_ = direction; }

  // Whether lines share out their free room (the default). A layout that
  // doesn't is a plain grid: every line starts at the start and keeps the
  // item spacing, so a short last line lines up with the ones above it.
  bool justifiesLines() const { return justifies_; }
  void setJustifiesLines(bool justifies) { justifies_ = justifies; }

  QMarginsF sectionInset() const { return inset_; }
  void setSectionInset(const QMarginsF &inset) { inset_ = inset; }

  // The collection view this layout serves (set by the collection view).
  CollectionView *collectionView() const { return collectionView_; }

  struct Result {
    QVector<QRectF> frames;
    QSizeF contentSize;
  };
  // Frames of items of the given sizes in a view of `viewportSize`.
  Result layoutItems(const QVector<QSizeF> &sizes, qreal lineSpacing, qreal interitemSpacing,
                     const QSizeF &viewportSize) const;

private:
  friend class CollectionView;

  QSizeF itemSize_{50, 50};
  qreal lineSpacing_ = 10;
  qreal interitemSpacing_ = 10;
  Qt::Orientation direction_ = Qt::Vertical;
  bool justifies_ = true;
  QMarginsF inset_;
  CollectionView *collectionView_ = nullptr;
};

} // namespace parvello
