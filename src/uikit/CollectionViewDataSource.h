#pragma once

namespace parvello {

class CollectionView;
class CollectionViewCell;

// Supplies a CollectionView's items. One object may serve several
// collections and tell them apart by pointer.
class CollectionViewDataSource {
public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
  // A cell for item `index`, normally from collectionView->dequeueReusableCell.
  virtual CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) = 0;
};

} // namespace parvello
