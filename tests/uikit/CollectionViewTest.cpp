/*
 * Tests CollectionView and its flow layout: where items land in horizontal and vertical lists,
 * which cells exist while scrolling and how they are recycled, and how taps, drags, the wheel and
 * direct calls change the selection. Each Fixture shows a window with one view whose data source
 * and delegate are a single Lists object. Lists gives its own sizes and spacing only to the view
 * stored in first, so another view that shares it falls back to its layout's values. Cells come
 * from a registered factory that counts how many are built, while CountingCell counts its own
 * reuses.
 */
#include "uikit/CollectionView.h"

#include "TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace parvello {
namespace {

// Sends a press and release at `pos` (in `root` coordinates) to the widget a
// finger there would hit, letting ignored events travel up to the parents.
void tapAt(QWidget *root, QPoint pos, QPoint releaseOffset = {}) {
  // childAt returns the deepest child under the point, so the events go to a cell's subview where
  // one lies; where there is no child the root takes them.
  QWidget *target = root->childAt(pos);
  if (!target)
    target = root;
  const QPointF local = target->mapFrom(root, pos);
  const QPointF global = root->mapToGlobal(pos);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  // With an offset, a move comes between press and release, so the tap becomes a drag that ends
  // where the finger was moved.
  if (!releaseOffset.isNull()) {
    QMouseEvent move(QEvent::MouseMove, local + releaseOffset, global + releaseOffset, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, local + releaseOffset, global + releaseOffset,
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

class CountingCell : public CollectionViewCell {
public:
  CountingCell() : CollectionViewCell(QStringLiteral("Cell")) {
    child = new QWidget(this); // a subview a tap lands on first
    child->setGeometry(0, 0, 10, 10);
  }
  void prepareForReuse() override { ++reuses; }
  int item = -1;
  int reuses = 0;
  QWidget *child;
};

// One object serving several collections, told apart by pointer.
struct Lists : CollectionViewDataSource, CollectionViewDelegate {
  CollectionView *first = nullptr;
  int firstCount = 8;
  int otherCount = 3;
  QSizeF firstSize{68, 69};
  qreal firstSpacing = 15;
  int made = 0;
  QList<std::pair<CollectionView *, int>> selected, deselected;

  int numberOfItemsInSection(CollectionView *view, int) override {
    // Views are told apart by pointer: first gets firstCount, any other view gets otherCount.
    return view == first ? firstCount : otherCount;
  }
  CollectionViewCell *cellForItemAtIndex(CollectionView *view, int index) override {
    auto *cell = static_cast<CountingCell *>(view->dequeueReusableCell("Cell", index));
    cell->item = index;
    return cell;
  }
  std::optional<QSizeF> sizeForItemAtIndex(CollectionView *view, CollectionViewFlowLayout *,
                                           int) override {
    if (view == first)
      return firstSize;
    // nullopt leaves the asking view's own layout values in force.
    return std::nullopt;
  }
  std::optional<qreal> minimumLineSpacingForSection(CollectionView *view,
                                                    CollectionViewFlowLayout *, int) override {
    if (view == first)
      return firstSpacing;
    return std::nullopt;
  }
  std::optional<qreal> minimumInteritemSpacingForSection(CollectionView *view,
                                                         CollectionViewFlowLayout *, int) override {
    if (view == first)
      return firstSpacing;
    return std::nullopt;
  }
  void didSelectItemAtIndex(CollectionView *view, int index) override {
    selected.append({view, index});
  }
  void didDeselectItemAtIndex(CollectionView *view, int index) override {
    deselected.append({view, index});
  }
};

struct Fixture {
  QWidget window;
  Lists lists;
  CollectionView *view;

  explicit Fixture(Qt::Orientation direction, QSize size = {375, 100}) {
    window.resize(400, 400);
    view = new CollectionView(&window);
    view->setGeometry(QRect(QPoint(0, 0), size));
    view->collectionViewLayout()->setScrollDirection(direction);
    lists.first = view;
    // Counts every cell the view builds, so tests can tell new cells from reused ones.
    view->registerCell("Cell", [this] {
      ++lists.made;
      return new CountingCell;
    });
    view->setDataSource(&lists);
    view->setDelegate(&lists);
    window.show();
    view->reloadData();
  }
};

TEST(CollectionViewTest, HorizontalListPlacesItemsOneSpacingApart) {
  struct Case {
    QSizeF size;
    qreal spacing;
    int count;
    qreal contentWidth;
  };
  // The editor's four lists: tool menu, adjustments, stickers, effects.
  const Case cases[] = {{{68, 69}, 15, 8, 8 * 68 + 7 * 15},
                        {{74, 69}, 13, 8, 8 * 74 + 7 * 13},
                        {{78, 78}, 15, 6, 6 * 78 + 5 * 15},
                        {{59, 78}, 10, 8, 8 * 59 + 7 * 10}};
  for (const Case &c : cases) {
    Fixture f(Qt::Horizontal);
    f.lists.firstSize = c.size;
    f.lists.firstSpacing = c.spacing;
    f.lists.firstCount = c.count;
    f.view->reloadData();
    ASSERT_EQ(f.view->numberOfItems(), c.count);
    // n items have n − 1 gaps: 8 items of 68 with 15 between give 8 × 68 + 7 × 15 = 649.
    EXPECT_DOUBLE_EQ(f.view->contentSize().width(), c.contentWidth);
    EXPECT_DOUBLE_EQ(f.view->contentSize().height(), 100);
    for (int i = 0; i < c.count; ++i) {
      const QRectF frame = f.view->layoutFrameForItem(i);
      // Each item starts one width plus one spacing after the one before, e.g. item 2 of the first
      // case at 2 × 83 = 166.
      EXPECT_DOUBLE_EQ(frame.x(), i * (c.size.width() + c.spacing)) << i;
      // One item per column, centred across the 100-point height.
      EXPECT_DOUBLE_EQ(frame.y(), (100 - c.size.height()) / 2) << i;
      EXPECT_EQ(frame.size(), c.size);
    }
  }
}

TEST(CollectionViewTest, VerticalFlowFillsRowsAndSharesOutTheFreeRoom) {
  Fixture f(Qt::Vertical, {320, 400});
  f.lists.firstSize = {100, 50};
  f.lists.firstSpacing = 5;
  f.lists.firstCount = 7;
  f.view->reloadData();
  // Three 100-point items fit a 320-point row (310 with gaps); the 10 spare
  // points widen the two gaps to 10.
  const qreal xs[] = {0, 110, 220};
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(f.view->layoutFrameForItem(i).x(), xs[i % 3]) << i;
    // Rows step by item height plus line spacing: 50 + 5 = 55.
    EXPECT_DOUBLE_EQ(f.view->layoutFrameForItem(i).y(), (i / 3) * 55) << i;
  }
  // A row with a single item centres it.
  EXPECT_DOUBLE_EQ(f.view->layoutFrameForItem(6).x(), 110);
  // Third row, 2 × 55 = 110 down, and across (320 − 100) / 2 = 110.
  EXPECT_DOUBLE_EQ(f.view->layoutFrameForItem(6).y(), 110);
  EXPECT_DOUBLE_EQ(f.view->contentSize().height(), 160);
}

TEST(CollectionViewTest, LayoutValuesApplyWhenTheDelegateGivesNone) {
  Fixture f(Qt::Horizontal);
  // A second view sharing f.lists is not f.lists.first, so every size and spacing the delegate
  // gives it is empty.
  CollectionView other;
  other.resize(200, 100);
  other.registerCell("Cell", [] { return new CountingCell; });
  other.collectionViewLayout()->setScrollDirection(Qt::Horizontal);
  other.collectionViewLayout()->setItemSize({40, 30});
  other.collectionViewLayout()->setMinimumLineSpacing(7);
  other.collectionViewLayout()->setMinimumInteritemSpacing(50); // one item per column
  other.collectionViewLayout()->setSectionInset(QMarginsF(4, 0, 4, 0));
  other.setDataSource(&f.lists);
  other.setDelegate(&f.lists);
  other.reloadData();
  ASSERT_EQ(other.numberOfItems(), 3);
  // The 30-point item is centred in 100 points, y = 35, and the left inset of 4 gives x.
  EXPECT_EQ(other.layoutFrameForItem(0), QRectF(4, 35, 40, 30));
  EXPECT_EQ(other.layoutFrameForItem(2), QRectF(4 + 2 * 47, 35, 40, 30));
  // The insets count at both ends: 4 + 120 + 14 + 4 = 142.
  EXPECT_DOUBLE_EQ(other.contentSize().width(), 4 + 3 * 40 + 2 * 7 + 4);
}

TEST(CollectionViewTest, OnlyItemsInViewHaveCellsAndScrolledOutCellsAreReused) {
  Fixture f(Qt::Horizontal);
  f.lists.firstCount = 40;
  f.view->reloadData();
  // 375 points show items 0..4 (the fifth starts at 332).
  EXPECT_EQ(f.view->indexesForVisibleItems(), (QList<int>{0, 1, 2, 3, 4}));
  // Only visible items get a cell, and item 10 starts well past 375.
  EXPECT_EQ(f.lists.made, 5);
  EXPECT_EQ(f.view->cellForItem(10), nullptr);
  CollectionViewCell *first = f.view->cellForItem(0);

  f.view->scrollToItem(39);
  EXPECT_NE(f.view->cellForItem(39), nullptr);
  EXPECT_EQ(f.view->cellForItem(0), nullptr);
  // Scrolling to the last item stops the offset at the far end: content width less the 375-point
  // viewport.
  EXPECT_DOUBLE_EQ(f.view->contentOffset().x(), f.view->contentSize().width() - 375);
  // Scrolling through forty items needs only a handful of cells, and the
  // first one now shows another item.
  EXPECT_LE(f.lists.made, 7);
  EXPECT_GT(static_cast<CountingCell *>(first)->reuses, 0);
  for (CollectionViewCell *cell : f.view->visibleCells()) {
    auto *counting = static_cast<CountingCell *>(cell);
    // A reused cell must have been filled again for the item it now shows and moved onto that
    // item's frame.
    EXPECT_EQ(counting->item, f.view->indexForCell(cell));
    EXPECT_EQ(cell->geometry(), f.view->layoutFrameForItem(counting->item).toRect());
  }
}

TEST(CollectionViewTest, ReloadHandsTheSameCellsOutAgain) {
  Fixture f(Qt::Horizontal);
  const QList<CollectionViewCell *> before = f.view->visibleCells();
  f.view->reloadData();
  // A reload recycles rather than builds: no new cells, and each of the five visible cells passes
  // once through prepareForReuse.
  EXPECT_EQ(f.lists.made, before.size());
  for (CollectionViewCell *cell : f.view->visibleCells()) {
    EXPECT_TRUE(before.contains(cell));
    EXPECT_EQ(static_cast<CountingCell *>(cell)->reuses, 1);
  }
  // Fewer items: the spare cells wait in the pool, hidden.
  f.lists.firstCount = 2;
  f.view->reloadData();
  EXPECT_EQ(f.view->visibleCells().size(), 2);
  // Five cells were built, so three go back to the pool.
  EXPECT_EQ(f.view->reusableCellCount("Cell"), before.size() - 2);
}

TEST(CollectionViewTest, TapSelectsTheItemAndTellsTheDelegateWhichCollection) {
  Fixture f(Qt::Horizontal);
  // Item 2 spans x 166..234; tap its subview.
  tapAt(&f.window, QPoint(170, 30));
  ASSERT_EQ(f.lists.selected.size(), 1);
  EXPECT_EQ(f.lists.selected[0].first, f.view);
  EXPECT_EQ(f.lists.selected[0].second, 2);
  EXPECT_EQ(f.view->selectedIndex(), 2);
  EXPECT_TRUE(f.view->cellForItem(2)->isSelected());

  tapAt(&f.window, QPoint(10, 50));
  ASSERT_EQ(f.lists.selected.size(), 2);
  EXPECT_EQ(f.lists.selected[1].second, 0);
  // Choosing a new item first deselects the old one and tells the delegate its index.
  EXPECT_EQ(f.lists.deselected, (QList<std::pair<CollectionView *, int>>{{f.view, 2}}));
  EXPECT_FALSE(f.view->cellForItem(2)->isSelected());
  EXPECT_TRUE(f.view->cellForItem(0)->isSelected());

  // The gap between items and a drag select nothing.
  tapAt(&f.window, QPoint(75, 50));
  tapAt(&f.window, QPoint(200, 50), QPoint(-60, 0));
  EXPECT_EQ(f.lists.selected.size(), 2);
  // The drag of 60 points to the left scrolls the content by 60 instead of selecting anything.
  EXPECT_DOUBLE_EQ(f.view->contentOffset().x(), 60);
}

TEST(CollectionViewTest, SelectionFollowsReusedCellsAndIsClearedByReload) {
  Fixture f(Qt::Horizontal);
  f.lists.firstCount = 40;
  f.view->reloadData();
  f.view->selectItem(1);
  EXPECT_TRUE(f.lists.selected.isEmpty()); // programmatic: no delegate call
  f.view->scrollToItem(39);
  for (CollectionViewCell *cell : f.view->visibleCells())
    EXPECT_FALSE(cell->isSelected());
  f.view->setContentOffset({0, 0});
  // Back at the start, the cell now showing item 1 is marked again, so the selection is held by
  // index, not by cell.
  EXPECT_TRUE(f.view->cellForItem(1)->isSelected());
  f.view->reloadData();
  EXPECT_EQ(f.view->selectedIndex(), -1);
  EXPECT_FALSE(f.view->cellForItem(1)->isSelected());
}

TEST(CollectionViewTest, WheelScrollsAlongTheListsDirection) {
  Fixture f(Qt::Horizontal);
  QWheelEvent wheel(QPointF(50, 50), f.view->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.view->viewport(), &wheel);
  EXPECT_GT(f.view->contentOffset().x(), 0);
  EXPECT_EQ(f.view->contentOffset().y(), 0);
}

TEST(CollectionViewTest, ResizingLaysTheItemsOutAgain) {
  Fixture f(Qt::Vertical, {320, 400});
  f.lists.firstSize = {100, 50};
  f.lists.firstSpacing = 5;
  f.view->reloadData();
  EXPECT_DOUBLE_EQ(f.view->layoutFrameForItem(2).y(), 0);
  // At 220 points three items would need 310, while two need 2 × 100 + 5 = 205 and fit.
  f.view->resize(220, 400);
  // Two per row now.
  EXPECT_DOUBLE_EQ(f.view->layoutFrameForItem(2).x(), 0);
  // Item 2 moves to the start of the second row, one 55-point stride down.
  EXPECT_DOUBLE_EQ(f.view->layoutFrameForItem(2).y(), 55);
}

} // namespace
} // namespace parvello
