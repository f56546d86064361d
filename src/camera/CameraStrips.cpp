/*
 * Builds one StripLayout for each of the camera's three strips from a list of names. Frames and
 * overlays show picture thumbnails and mark the chosen item by border colour; looks show rendered
 * look pictures with coloured captions and mark by border. Each buildItem lambda holds its own
 * copy of the name list, so the layout does not depend on the caller's list.
 */
#include "camera/CameraStrips.h"

#include "uikit/Label.h"

namespace parvello {

namespace {

// Each strip calls this afresh, so all three get the same geometry.
StripGeometry cameraGeometry() {
  StripGeometry g = StripItems::geometry(1, 59, 78, 10);
  g.extraItems = 1;
  g.contentHeight = 1;
  return g;
}

} // namespace

StripLayout CameraStrips::frames(const QStringList &frameThumbsArray, TapHandler onTap) {
  StripLayout layout;
  layout.count = frameThumbsArray.size();
  layout.geometry = cameraGeometry();
  // Thumbnails are fetched ahead at the item size, before any item is built; the look strip does
  // no such prefetch.
  StripItems::prefetchThumbnails(frameThumbsArray, {layout.geometry.w, layout.geometry.h});
  layout.marking = StripMarking::BorderColor;
  layout.onTap = std::move(onTap);
  layout.buildItem = [frameThumbsArray](ThumbnailStripButton *item, int i) {
    StripItems::buildImageItem(item, frameThumbsArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
  };
  layout.markColor = Qt::black;
  return layout;
}

StripLayout CameraStrips::overlays(const QStringList &overlayThumbsArray, TapHandler onTap) {
  // Everything except buildItem comes from frames(), including the prefetch of these thumbnails;
  // onTap is moved into that call, so only the returned layout holds it.
  StripLayout layout = frames(overlayThumbsArray, std::move(onTap));
  layout.buildItem = [overlayThumbsArray](ThumbnailStripButton *item, int i) {
    StripItems::buildImageItem(item, overlayThumbsArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
    item->setBorderColor(Qt::white);
    item->setBorderWidth(1);
  };
  return layout;
}

StripLayout CameraStrips::looks(const QStringList &filterArray, TapHandler onTap,
                                LookThumbnail lookThumbnail) {
  StripLayout layout;
  layout.count = filterArray.size();
  layout.geometry = cameraGeometry();
  layout.buildItem = [filterArray, lookThumbnail](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setTitleColor(Qt::white);
    item->setShowsTouchWhenHighlighted(true);
    item->setImage(StripItems::lookPicture(i, item->size(), lookThumbnail));
    item->setContentMode(ImageView::ContentMode::AspectFill);
    item->setLayerStyle(StripItems::rounded(5));
    StripItems::styleCaption(item->caption(), lookCaptionColor(i), 13, filterArray.value(i));
  };
  layout.marking = StripMarking::Border;
  layout.markColor = Qt::black;
  layout.onTap = std::move(onTap);
  return layout;
}

QColor CameraStrips::lookCaptionColor(int index) {
  static const QColor groups[] = {{86, 113, 127}, {141, 166, 193}, {68, 67, 74}, {199, 143, 155}};
  // Indexes up to 8, negatives included, get the first colour, then one colour per eight, capped
  // at the last: 9 gives (9-1)/8 = 1, 17 gives 2, 25 gives 3, and 40 gives min(3, 4) = 3.
  const int group = index <= 8 ? 0 : std::min(3, (index - 1) / 8);
  return groups[group];
}

} // namespace parvello
