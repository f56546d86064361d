#include "editor/PhotoFrameView.h"

namespace parvello {

void PhotoFrameView::setUpStrips() {}
void PhotoFrameView::markStripSelection(ThumbnailStrip *, QAbstractButton *) {}
void PhotoFrameView::effectCatTapped(QAbstractButton *) {}
void PhotoFrameView::stickCatTapped(QAbstractButton *) {}
void PhotoFrameView::txtCatbuttonTapped(QAbstractButton *) {}
void PhotoFrameView::fontbuttonTapped(QAbstractButton *) {}

} // namespace parvello
