#pragma once

#include "uikit/CollectionViewFlowLayout.h"

namespace parvello {

// A vertical grid of square items, `numberOfColumns` across the width of the
// collection view it serves. The item size is worked out on every read from
// that width (one point taken off per gap between columns), so it follows
// the view's width and the column count; setting it has no effect.
class customImageLayout : public CollectionViewFlowLayout {
public:
  customImageLayout();

  qreal numberOfColumns = 3;

  QSizeF itemSize() const override;
  void setItemSize(const QSizeF &) override {}

  static constexpr qreal kSpacing = 5;
};

} // namespace parvello
