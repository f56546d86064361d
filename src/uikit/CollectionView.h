#pragma once

#include "uikit/CollectionViewCell.h"
#include "uikit/CollectionViewDataSource.h"
#include "uikit/CollectionViewDelegate.h"
#include "uikit/CollectionViewFlowLayout.h"

#include <QHash>
#include <QMap>
#include <QScrollArea>
#include <functional>
#include <memory>

namespace parvello {

class CollectionViewContent;
class EdgeFade;

// A scrolling list of items in one section, laid out by a flow layout. Cells
// exist only for the items in view: a cell that scrolls out of view, and
// every cell on reloadData, goes back to the reuse pool of its identifier and
// is handed out again by dequeueReusableCell. A tap (press and release
// without dragging) selects one item and tells the delegate; dragging or the
// wheel scrolls along the layout's direction; a sideways list fades out at
// an edge with more beyond it.
class CollectionView : public QScrollArea {
  Q_OBJECT
public:
  explicit CollectionView(QWidget *parent = nullptr);
  ~CollectionView() override;

  CollectionViewDataSource *dataSource() const { return dataSource_; }
  void setDataSource(CollectionViewDataSource *dataSource) { dataSource_ = dataSource; }
  CollectionViewDelegate *delegate() const { return delegate_; }
  void setDelegate(CollectionViewDelegate *delegate) { delegate_ = delegate; }

  CollectionViewFlowLayout *collectionViewLayout() const { return layout_.get(); }
  void setCollectionViewLayout(std::unique_ptr<CollectionViewFlowLayout> layout);

  using CellFactory = std::function<CollectionViewCell *()>;
  void registerCell(const QString &reuseIdentifier, CellFactory factory);
  template <typename Cell> void registerClass(const QString &reuseIdentifier) {
    registerCell(reuseIdentifier, [] { return new Cell; });
  }
  // A pooled cell of that identifier, or a new one from its factory.
  CollectionViewCell *dequeueReusableCell(const QString &reuseIdentifier, int index);

  // Asks the data source again for the count and every cell in view; clears
  // the selection.
  void reloadData();
  // Lays out again with the current count (after a size or spacing change).
  void invalidateLayout();

  int numberOfItems() const { return count_; }
  // The cell showing item `index`, or nullptr when that item is out of view.
  CollectionViewCell *cellForItem(int index) const { return visible_.value(index); }
  QList<int> indexesForVisibleItems() const { return visible_.keys(); }
  QList<CollectionViewCell *> visibleCells() const { return visible_.values(); }
  // Item index of a cell in view, or -1.
  int indexForCell(const CollectionViewCell *cell) const;
  // Frame of item `index` in content coordinates.
  QRectF layoutFrameForItem(int index) const;
  // The item at a point in content coordinates, or -1.
  int indexForItemAtPoint(const QPointF &contentPoint) const;
  QSizeF contentSize() const { return contentSize_; }
  // Cells waiting in the pool of an identifier.
  int reusableCellCount(const QString &reuseIdentifier) const;

  QPointF contentOffset() const;
  void setContentOffset(const QPointF &offset);
  // Scrolls just enough to bring the item fully into view.
  void scrollToItem(int index);
  // Fades a sideways list out at an edge with more beyond it.
  EdgeFade *edgeFade() const { return fade_; }

  // The selected item, or -1.
  int selectedIndex() const { return selected_; }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  // Programmatic selection: updates the cells but tells the delegate nothing.
  void selectItem(int index);
  void deselectItem(int index);
  // Selects as a tap on the item does, telling the delegate.
  void tapItem(int index);

Q_SIGNALS:
  void contentOffsetChanged(QPointF offset);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  friend class CollectionViewContent;

  QSizeF viewportSize() const;
  void relayout();
  void updateVisibleCells();
  void enqueue(CollectionViewCell *cell);
  void setSelection(int index, bool notify);

  CollectionViewDataSource *dataSource_ = nullptr;
  CollectionViewDelegate *delegate_ = nullptr;
  std::unique_ptr<CollectionViewFlowLayout> layout_;
  CollectionViewContent *content_ = nullptr;
  QHash<QString, CellFactory> factories_;
  QHash<QString, QList<CollectionViewCell *>> pool_;
  QMap<int, CollectionViewCell *> visible_;
  QVector<QRectF> frames_;
  QSizeF contentSize_;
  int count_ = 0;
  int selected_ = -1;
  bool allowsSelection_ = true;
  bool updating_ = false;
  EdgeFade *fade_ = nullptr;
};

} // namespace parvello
