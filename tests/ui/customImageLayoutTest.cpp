/*
 * Checks that customImageLayout takes the side of its square items from the collection view's
 * width and column count, not from any size set on it, and that a CollectionView then flows those
 * squares into rows. The first test keeps one view and layout and changes width and columns in
 * place, so each case reads a size worked out again; the second lays out five cells from a small
 * data source.
 */
#include "ui/customImageLayout.h"

#include "uikit/CollectionView.h"

#include <gtest/gtest.h>

namespace parvello {
namespace {

struct Items : CollectionViewDataSource {
  int numberOfItemsInSection(CollectionView *, int) override { return 5; }
  CollectionViewCell *cellForItemAtIndex(CollectionView *view, int index) override {
    return view->dequeueReusableCell("Cell", index);
  }
};

TEST(customImageLayoutTest, SquareSideTakesOnePointPerGap) {
  CollectionView view;
  auto owned = std::make_unique<customImageLayout>();
  customImageLayout *layout = owned.get();
  view.setCollectionViewLayout(std::move(owned));
  EXPECT_EQ(layout->numberOfColumns, 3);
  EXPECT_EQ(layout->minimumInteritemSpacing(), 5);
  EXPECT_EQ(layout->minimumLineSpacing(), 5);
  EXPECT_EQ(layout->scrollDirection(), Qt::Vertical);

  struct Case {
    int width;
    qreal columns;
    qreal side;
  };
  // The side is the width less one point per gap between columns, shared among the columns: (320 −
  // 2) / 3 = 106 and (375 − 3) / 4 = 93; in the last case (2 − 3) / 4 falls below a point and
  // comes out as 1.
  const Case cases[] = {{320, 3, 106},
                        {321, 3, 319.0 / 3},
                        {375, 4, 93},
                        {100, 1, 100},
                        {2, 4, 1}}; // narrower than its gaps: still a point
  for (const Case &c : cases) {
    view.resize(c.width, 400);
    layout->numberOfColumns = c.columns;
    EXPECT_DOUBLE_EQ(layout->itemSize().width(), c.side) << c.width << "/" << c.columns;
    EXPECT_DOUBLE_EQ(layout->itemSize().height(), c.side);
  }
  // The size follows the width, so a size set by hand does not stick: 2 points across 4 columns
  // still gives 1.
  layout->setItemSize({10, 10});
  EXPECT_DOUBLE_EQ(layout->itemSize().width(), 1);
}

TEST(customImageLayoutTest, ThreeColumnsAt320PointsLayTwoItemsPerRow) {
  CollectionView view;
  view.setCollectionViewLayout(std::make_unique<customImageLayout>());
  view.registerCell("Cell", [] { return new CollectionViewCell("Cell"); });
  Items items;
  view.setDataSource(&items);
  view.resize(320, 400);
  view.reloadData();
  // 3 × 106 + 2 × 5 = 328 > 320, so the rows hold two squares each.
  EXPECT_EQ(view.layoutFrameForItem(0), QRectF(0, 0, 106, 106));
  // A two-item row puts its spare room between the items, so the second square ends flush at the
  // right edge: 320 − 106 = 214.
  EXPECT_EQ(view.layoutFrameForItem(1), QRectF(214, 0, 106, 106));
  EXPECT_EQ(view.layoutFrameForItem(2), QRectF(0, 111, 106, 106));
  // The fifth item is alone in the third row, so it is centred at (320 − 106) / 2 = 107, two
  // strides of 106 + 5 = 111 down.
  EXPECT_EQ(view.layoutFrameForItem(4), QRectF(107, 222, 106, 106));
}

} // namespace
} // namespace parvello
