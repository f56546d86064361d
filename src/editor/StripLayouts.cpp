/*
 * Builds the StripLayout of each editor strip from a catalogue list: its count, its geometry, a
 * per-item builder that captures the list by value, the marking of the tapped item and the tap
 * handler. Effect and sticker categories share one builder. Backgrounds start from the frame
 * layout and swap only the item builder. prefetchPictures starts the same thumbnail reductions
 * that the frames and backgrounds layouts start.
 */
#include "editor/StripLayouts.h"

#include "services/Assets.h"
#include "uikit/PhoneStyle.h"

namespace parvello {

namespace {

// A frame or background item.
constexpr QSizeF kPictureItemPt(59, 78);

// Effect and sticker categories, text tabs: a titled pill, the first one lit.
void buildTitleItem(ThumbnailStripButton *item, int index, const QString &title, qreal radius) {
  // Only item 0 is lit, with a white background and a black title. Every other item is transparent
  // with a white title, so a strip starts with its first entry marked.
  item->setText(title);
  item->setFont(StripItems::systemFont(14, QFont::Medium));
  item->setLayerStyle(StripItems::rounded(radius));
  item->setBackgroundColor(index == 0 ? QColor(Qt::white) : QColor(Qt::transparent));
  item->setTitleColor(index == 0 ? QColor(Qt::black) : QColor(Qt::white));
}

StripLayout categories(const QStringList &titles, StripLayouts::TapHandler onTap) {
  StripLayout layout;
  layout.count = titles.size();
  layout.geometry = StripItems::geometry(10, 80, 30, 10);
  // titles is copied into the lambda, so the builder stays valid after the caller's list is gone.
  // value(i) gives an empty title for an index past the end.
  layout.buildItem = [titles](ThumbnailStripButton *item, int i) {
    buildTitleItem(item, i, titles.value(i), 15);
  };
  layout.marking = StripMarking::Pill;
  layout.onTap = std::move(onTap);
  return layout;
}

} // namespace

void StripLayouts::prefetchPictures(const QStringList &frameThumbsArray,
                                    const QStringList &bgArray) {
  StripItems::prefetchThumbnails(frameThumbsArray, kPictureItemPt);
  StripItems::prefetchThumbnails(bgArray, kPictureItemPt);
}

StripLayout StripLayouts::frames(const QStringList &frameThumbsArray, TapHandler onTap) {
  StripLayout layout;
  layout.count = frameThumbsArray.size();
  layout.geometry = StripItems::geometry(1, kPictureItemPt.width(), kPictureItemPt.height(), 10);
  // Because the prefetch happens here, backgrounds, which are built from frames, also prefetch
  // their pictures.
  StripItems::prefetchThumbnails(frameThumbsArray, kPictureItemPt);
  layout.buildItem = [frameThumbsArray](ThumbnailStripButton *item, int i) {
    StripItems::buildImageItem(item, frameThumbsArray.value(i));
  };
  layout.marking = StripMarking::BorderColor;
  layout.onTap = std::move(onTap);
  return layout;
}

StripLayout StripLayouts::backgrounds(const QStringList &bgArray, TapHandler onTap) {
  // The count, geometry, marking and tap handler come from frames; only the item builder is
  // replaced.
  StripLayout layout = frames(bgArray, std::move(onTap));
  layout.buildItem = [bgArray](ThumbnailStripButton *item, int i) {
    StripItems::buildImageItem(item, bgArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
    // White from the start; the border shows once its width is set.
    item->setBorderColor(Qt::white);
  };
  return layout;
}

StripLayout StripLayouts::filters(const QStringList &filterArray, TapHandler onTap,
                                  LookThumbnail lookThumbnail) {
  StripLayout layout;
  layout.count = filterArray.size();
  layout.geometry = StripItems::geometry(1, 59, 78, 15);
  layout.buildItem = [filterArray, lookThumbnail](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setTitleColor(Qt::white);
    item->setShowsTouchWhenHighlighted(true);
    item->setImage(StripItems::lookPicture(i, item->size(), lookThumbnail));
    item->setContentMode(ImageView::ContentMode::AspectFill);
    item->setLayerStyle(StripItems::rounded(5));
    StripItems::styleCaption(item->caption(), Qt::black, StripItems::kCaptionFontPt,
                             filterArray.value(i));
  };
  layout.marking = StripMarking::Border;
  layout.onTap = std::move(onTap);
  return layout;
}

StripLayout StripLayouts::effectCategories(const QStringList &effectCatArr, TapHandler onTap) {
  return categories(effectCatArr, std::move(onTap));
}

StripLayout StripLayouts::stickerCategories(const QStringList &stickCatArr, TapHandler onTap) {
  return categories(stickCatArr, std::move(onTap));
}

StripLayout StripLayouts::textTabs(const QStringList &txtCatArr, TapHandler onTap) {
  StripLayout layout;
  layout.count = txtCatArr.size();
  layout.geometry = StripItems::geometry(5, 70, 26, 10);
  layout.buildItem = [txtCatArr](ThumbnailStripButton *item, int i) {
    buildTitleItem(item, i, txtCatArr.value(i), 13);
    item->setShowsTouchWhenHighlighted(true);
  };
  layout.marking = StripMarking::Pill;
  layout.onTap = std::move(onTap);
  return layout;
}

StripLayout StripLayouts::fonts(const QStringList &fontArr, TapHandler onTap) {
  StripLayout layout;
  layout.count = fontArr.size();
  layout.geometry = StripItems::geometry(12, 80, 30, 10);
  layout.buildItem = [fontArr](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setText(StripItems::kFontSample);
    // The font is loaded at 14 and then pinned to 14 pixels, which overrides whatever point size
    // it was loaded with, so every sample shows at the same height.
    QFont font = Assets::font(fontArr.value(i), 14);
    font.setPixelSize(14);
    item->setFont(font);
    // Item 0 starts in the accent colour, the same colour that is set as markColor below.
    item->setTitleColor(i == 0 ? phone::accent() : QColor(Qt::white));
    item->setLayerStyle(StripItems::rounded(12));
  };
  layout.marking = StripMarking::TitleAccent;
  layout.markColor = phone::accent();
  layout.onTap = std::move(onTap);
  return layout;
}

} // namespace parvello
