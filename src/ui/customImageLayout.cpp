#include "ui/customImageLayout.h"

#include "uikit/CollectionView.h"

namespace parvello {

customImageLayout::customImageLayout() {
  setMinimumInteritemSpacing(kSpacing);
  setMinimumLineSpacing(kSpacing);
  setScrollDirection(Qt::Vertical);
}

QSizeF customImageLayout::itemSize() const {
  const qreal width = collectionView() ? collectionView()->width() : 0;
  const qreal columns = numberOfColumns > 0 ? numberOfColumns : 1;
  // Never smaller than a point: a view narrower than its gaps still shows
  // its items.
  const qreal side = std::max<qreal>(1, (width - (columns - 1)) / columns);
  return {side, side};
}

} // namespace parvello
