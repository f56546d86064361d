/*
 * Runs a one-section list on a QScrollArea whose scroll bars stay hidden and only hold the offset.
 * relayout() takes item sizes and spacing from the delegate or the flow layout, gets a frame per
 * item and sizes the content widget. updateVisibleCells() then returns cells that left the view to
 * per-identifier pools and asks the data source for cells for items that came into view. Taps from
 * the content widget go through setSelection, which keeps at most one selected index.
 */
#include "uikit/CollectionView.h"

#include "uikit/DragScroller.h"
#include "uikit/EdgeFade.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtDebug>

namespace parvello {

// The scrolled surface: holds the cells and turns presses into taps or drags.
class CollectionViewContent : public QWidget {
public:
  // The direction is read through the lambda on each use, so a layout set later changes how drags
  // scroll.
  explicit CollectionViewContent(CollectionView *owner)
      : owner_(owner),
        scroller_(owner, [owner] { return owner->collectionViewLayout()->scrollDirection(); }) {
    setAutoFillBackground(false);
  }

protected:
  void mousePressEvent(QMouseEvent *event) override {
    if (event->button() != Qt::LeftButton)
      return QWidget::mousePressEvent(event);
    // A press that stops a glide only stops it; it taps nothing.
    pressIndex_ = scroller_.isGliding() ? -1 : owner_->indexForItemAtPoint(event->position());
    scroller_.press(event);
    event->accept();
  }

  void mouseMoveEvent(QMouseEvent *event) override { scroller_.move(event); }

  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() != Qt::LeftButton)
      return QWidget::mouseReleaseEvent(event);
    const bool dragged = scroller_.release(event);
    const int index = owner_->indexForItemAtPoint(event->position());
    // An item counts as tapped only when the pointer did not drag and is released over the same
    // item it was pressed on.
    if (!dragged && index >= 0 && index == pressIndex_)
      owner_->tapItem(index);
    pressIndex_ = -1;
  }

private:
  CollectionView *owner_;
  DragScroller scroller_;
  int pressIndex_ = -1;
};

CollectionView::CollectionView(QWidget *parent)
    : QScrollArea(parent), layout_(std::make_unique<CollectionViewFlowLayout>()) {
  layout_->collectionView_ = this;
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area does not resize the content widget; relayout() gives it its size.
  setWidgetResizable(false);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  content_ = new CollectionViewContent(this);
  setWidget(content_);
  fade_ = new EdgeFade(this);
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(std::unique_ptr<CollectionViewFlowLayout> layout) {
  if (!layout)
    return;
  layout_ = std::move(layout);
  layout_->collectionView_ = this;
  invalidateLayout();
}

void CollectionView::registerCell(const QString &reuseIdentifier, CellFactory factory) {
  factories_.insert(reuseIdentifier, std::move(factory));
}

// Reuses the most recently pooled cell for the identifier. Otherwise it makes one from the
// registered factory, or makes a plain cell and logs a warning when no factory is registered or
// the factory returns null. A new cell starts hidden under the content widget.
CollectionViewCell *CollectionView::dequeueReusableCell(const QString &reuseIdentifier, int index) {
  Q_UNUSED(index);
  QList<CollectionViewCell *> &pool = pool_[reuseIdentifier];
  if (!pool.isEmpty())
    return pool.takeLast();
  CollectionViewCell *cell = nullptr;
  const auto factory = factories_.constFind(reuseIdentifier);
  if (factory != factories_.constEnd())
    cell = (*factory)();
  else
    qWarning() << "CollectionView: no cell registered for" << reuseIdentifier;
  if (!cell)
    cell = new CollectionViewCell(reuseIdentifier);
  cell->setParent(content_);
  cell->hide();
  return cell;
}

// Every visible cell goes back to its pool and the selection is dropped before the count is read
// again; a negative count becomes 0.
void CollectionView::reloadData() {
  const QList<CollectionViewCell *> cells = visible_.values();
  visible_.clear();
  for (CollectionViewCell *cell : cells)
    enqueue(cell);
  selected_ = -1;
  count_ = dataSource_ ? std::max(0, dataSource_->numberOfItemsInSection(this, 0)) : 0;
  relayout();
}

void CollectionView::invalidateLayout() {
  // Cells in view keep their items; only their frames change.
  relayout();
}

QSizeF CollectionView::viewportSize() const {
  // Scroll bars are never shown, so the viewport is the whole inner area,
  // known even before the view is first shown.
  return QSizeF(maximumViewportSize());
}

void CollectionView::relayout() {
  QVector<QSizeF> sizes(count_);
  for (int i = 0; i < count_; ++i) {
    const std::optional<QSizeF> size =
        delegate_ ? delegate_->sizeForItemAtIndex(this, layout_.get(), i) : std::nullopt;
    const QSizeF s = size.value_or(layout_->itemSize());
    sizes[i] = QSizeF(std::max<qreal>(0, s.width()), std::max<qreal>(0, s.height()));
  }
  const qreal line =
      (delegate_ ? delegate_->minimumLineSpacingForSection(this, layout_.get(), 0) : std::nullopt)
          .value_or(layout_->minimumLineSpacing());
  const qreal interitem =
      (delegate_ ? delegate_->minimumInteritemSpacingForSection(this, layout_.get(), 0)
                 : std::nullopt)
          .value_or(layout_->minimumInteritemSpacing());
  const QSizeF viewport = viewportSize();
  const CollectionViewFlowLayout::Result result =
      layout_->layoutItems(sizes, line, interitem, viewport);
  frames_ = result.frames;
  contentSize_ = result.contentSize;

  // The content widget is never smaller than the viewport. With 300 by 900 of content in a 320 by
  // 480 viewport it is 320 by 900, giving a horizontal range of 0 and a vertical range of 420.
  const QSize contentPx(qCeil(std::max(contentSize_.width(), viewport.width())),
                        qCeil(std::max(contentSize_.height(), viewport.height())));
  // The offset is saved before the resize and set back afterwards; the scroll bars clamp it when
  // the new range is shorter.
  const QPointF offset = contentOffset();
  content_->resize(contentPx);
  horizontalScrollBar()->setRange(0, std::max(0, contentPx.width() - qRound(viewport.width())));
  verticalScrollBar()->setRange(0, std::max(0, contentPx.height() - qRound(viewport.height())));
  horizontalScrollBar()->setPageStep(qRound(viewport.width()));
  verticalScrollBar()->setPageStep(qRound(viewport.height()));
  setContentOffset(offset);

  // Cells still in the list move to their new frames; cells whose items are gone are left for
  // updateVisibleCells to pool.
  for (auto it = visible_.cbegin(); it != visible_.cend(); ++it)
    if (it.key() < frames_.size())
      it.value()->setGeometry(frames_[it.key()].toRect());
  updateVisibleCells();
}

void CollectionView::updateVisibleCells() {
  // A nested call while a pass runs returns at once, so visible_ is not changed under the loops
  // walking it.
  if (updating_)
    return;
  updating_ = true;
  const QRectF view(contentOffset(), viewportSize());
  // Cells whose items left the view (or the list) go back to the pool first,
  // so the data source can be handed them for the items coming in.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (it.key() >= frames_.size() || !frames_[it.key()].intersects(view)) {
      enqueue(it.value());
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  // Every frame is tested against the view rect, so the cost grows with the item count, not with
  // the number of visible items.
  for (int i = 0; i < frames_.size() && dataSource_; ++i) {
    if (visible_.contains(i) || !frames_[i].intersects(view))
      continue;
    CollectionViewCell *cell = dataSource_->cellForItemAtIndex(this, i);
    if (!cell)
      continue;
    if (cell->parentWidget() != content_)
      cell->setParent(content_);
    cell->setGeometry(frames_[i].toRect());
    // A reused cell has its selected state set afresh for the item it now shows.
    cell->setSelected(i == selected_);
    cell->show();
    visible_.insert(i, cell);
  }
  updating_ = false;
}

void CollectionView::enqueue(CollectionViewCell *cell) {
  cell->hide();
  cell->prepareForReuse();
  QList<CollectionViewCell *> &pool = pool_[cell->reuseIdentifier()];
  // The contains() test keeps a cell from entering its pool twice, which would let two items be
  // handed the same cell.
  if (!pool.contains(cell))
    pool.append(cell);
}

int CollectionView::indexForCell(const CollectionViewCell *cell) const {
  for (auto it = visible_.cbegin(); it != visible_.cend(); ++it)
    if (it.value() == cell)
      return it.key();
  return -1;
}

QRectF CollectionView::layoutFrameForItem(int index) const {
  return index >= 0 && index < frames_.size() ? frames_[index] : QRectF();
}

// The point is in content coordinates, scroll offset included. The first frame containing it wins,
// and -1 means none does.
int CollectionView::indexForItemAtPoint(const QPointF &contentPoint) const {
  for (int i = 0; i < frames_.size(); ++i)
    if (frames_[i].contains(contentPoint))
      return i;
  return -1;
}

int CollectionView::reusableCellCount(const QString &reuseIdentifier) const {
  return pool_.value(reuseIdentifier).size();
}

QPointF CollectionView::contentOffset() const {
  return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CollectionView::setContentOffset(const QPointF &offset) {
  horizontalScrollBar()->setValue(qRound(offset.x()));
  verticalScrollBar()->setValue(qRound(offset.y()));
}

// Scrolls by the least amount that brings the frame into view. The left and top tests run last, so
// a frame wider or taller than the view ends up aligned to its left or top edge. For example, a
// 400-wide frame at x 100 in a 320-wide view gives an offset of 100.
void CollectionView::scrollToItem(int index) {
  const QRectF frame = layoutFrameForItem(index);
  if (frame.isNull())
    return;
  const QSizeF view = viewportSize();
  QPointF offset = contentOffset();
  if (frame.right() > offset.x() + view.width())
    offset.setX(frame.right() - view.width());
  if (frame.left() < offset.x())
    offset.setX(frame.left());
  if (frame.bottom() > offset.y() + view.height())
    offset.setY(frame.bottom() - view.height());
  if (frame.top() < offset.y())
    offset.setY(frame.top());
  setContentOffset(offset);
}

// Selects without telling the delegate; a tap goes through tapItem, which does tell it.
void CollectionView::selectItem(int index) {
  setSelection(index, false);
}

void CollectionView::deselectItem(int index) {
  // Only the currently selected index can be deselected; any other index is ignored.
  if (index != selected_ || selected_ < 0)
    return;
  selected_ = -1;
  if (CollectionViewCell *cell = visible_.value(index))
    cell->setSelected(false);
}

void CollectionView::tapItem(int index) {
  if (allowsSelection_)
    setSelection(index, true);
}

void CollectionView::setSelection(int index, bool notify) {
  // Indexes outside the item count are ignored. When notifying, the old item is deselected and
  // reported to the delegate before the new one. Choosing the already selected item again still
  // reports didSelect.
  if (index < 0 || index >= count_)
    return;
  const int previous = selected_;
  if (previous >= 0 && previous != index) {
    selected_ = -1;
    if (CollectionViewCell *cell = visible_.value(previous))
      cell->setSelected(false);
    if (notify && delegate_)
      delegate_->didDeselectItemAtIndex(this, previous);
  }
  selected_ = index;
  if (CollectionViewCell *cell = visible_.value(index))
    cell->setSelected(true);
  if (notify && delegate_)
    delegate_->didSelectItemAtIndex(this, index);
}

void CollectionView::resizeEvent(QResizeEvent *event) {
  QScrollArea::resizeEvent(event);
  relayout();
}

void CollectionView::showEvent(QShowEvent *event) {
  QScrollArea::showEvent(event);
  relayout();
}

void CollectionView::wheelEvent(QWheelEvent *event) {
  // A wheel turns along the one direction the list scrolls in.
  const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 2 : event->pixelDelta();
  const int amount = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
  if (amount == 0)
    return;
  const QPointF offset = contentOffset();
  if (layout_->scrollDirection() == Qt::Horizontal)
    setContentOffset(offset - QPointF(amount, 0));
  else
    setContentOffset(offset - QPointF(0, amount));
  event->accept();
}

void CollectionView::scrollContentsBy(int dx, int dy) {
  // Every scroll refreshes the cells and reports the new offset, whatever caused it.
  QScrollArea::scrollContentsBy(dx, dy);
  updateVisibleCells();
  Q_EMIT contentOffsetChanged(contentOffset());
}

} // namespace parvello
