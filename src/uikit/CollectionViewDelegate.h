#pragma once

#include <QSizeF>
#include <optional>

namespace parvello {

class CollectionView;
class CollectionViewFlowLayout;

// Sizes, spacings and selection events of a CollectionView. Every answer is
// optional: nothing means "take the layout's own value".
class CollectionViewDelegate {
public:
  virtual ~CollectionViewDelegate() = default;

  virtual std::optional<QSizeF> sizeForItemAtIndex(CollectionView *, CollectionViewFlowLayout *,
                                                   int /*index*/) {
    return std::nullopt;
  }
  virtual std::optional<qreal>
  minimumLineSpacingForSection(CollectionView *, CollectionViewFlowLayout *, int /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<qreal>
  minimumInteritemSpacingForSection(CollectionView *, CollectionViewFlowLayout *, int /*section*/) {
    return std::nullopt;
  }

  virtual void didSelectItemAtIndex(CollectionView *, int /*index*/) {}
  virtual void didDeselectItemAtIndex(CollectionView *, int /*index*/) {}
};

} // namespace parvello
