#include "editor/StripLayouts.h"

#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "uikit/PhoneStyle.h"

#include <QApplication>

namespace parvello {

namespace {

StripGeometry geometry(qreal y, qreal w, qreal h, qreal gap) {
  StripGeometry g;
  g.y = y;
  g.w = w;
  g.h = h;
  g.gap = gap;
  return g;
}

LayerStyle rounded(qreal radius) {
  LayerStyle style;
  style.cornerRadius = radius;
  style.masksToBounds = true;
  return style;
}

// Frames and backgrounds: a picture fitted into a rounded, clipping button.
void buildImageItem(ThumbnailStripButton *item, const QString &name) {
  item->setBackgroundColor(Qt::transparent);
  item->setTitleColor(Qt::white);
  item->setContentMode(ImageView::ContentMode::AspectFit);
  item->setImage(StripLayouts::thumbnail(name, item->size()));
  item->setLayerStyle(rounded(5));
}

// Effect and sticker categories, text tabs: a titled pill, the first one lit.
void buildTitleItem(ThumbnailStripButton *item, int index, const QString &title, qreal radius) {
  item->setText(title);
  item->setFont(StripLayouts::systemFont(14, QFont::Medium));
  item->setLayerStyle(rounded(radius));
  item->setBackgroundColor(index == 0 ? QColor(Qt::white) : QColor(Qt::transparent));
  item->setTitleColor(index == 0 ? QColor(Qt::black) : QColor(Qt::white));
}

StripLayout categories(const QStringList &titles, StripLayouts::TapHandler onTap) {
  StripLayout layout;
  layout.count = titles.size();
  layout.geometry = geometry(10, 80, 30, 10);
  layout.buildItem = [titles](ThumbnailStripButton *item, int i) {
    buildTitleItem(item, i, titles.value(i), 15);
  };
  layout.marking = StripMarking::Pill;
  layout.onTap = std::move(onTap);
  return layout;
}

StripGeometry cameraGeometry() {
  StripGeometry g = geometry(1, 59, 78, 10);
  g.extraItems = 1;
  g.contentHeight = 1;
  return g;
}

// The look thumbnail picture: "none" for 0, else the look's own thumbnail or,
// until it arrives, its sample photo.
Image lookPicture(int i, const QSizeF &sizePt, const StripLayouts::LookThumbnail &lookThumbnail) {
  if (i == 0)
    return StripLayouts::thumbnail(QStringLiteral("none"), sizePt);
  Image picture = lookThumbnail ? lookThumbnail(i) : Image();
  if (picture.isNull())
    picture = StripLayouts::thumbnail(StripLayouts::filterSampleName(i), sizePt);
  return picture;
}

void styleCaption(Label *caption, const QColor &background, int sizePt, const QString &text) {
  caption->setBackgroundColor(background);
  caption->setFont(StripLayouts::systemFont(sizePt, QFont::Bold));
  caption->setAdjustsFontSizeToFitWidth(true);
  caption->setTextColor(Qt::white);
  caption->setAlignment(Qt::AlignCenter);
  caption->setText(text);
}

} // namespace

QString StripLayouts::filterSampleName(int index) {
  const int model = index <= 8 ? 1 : std::min(6, 1 + (index - 1) / 8);
  return QStringLiteral("model%1").arg(model);
}

QFont StripLayouts::systemFont(int sizePt, QFont::Weight weight) {
  QFont font = QApplication::font();
  // One point of the phone is one logical pixel of the window.
  font.setPixelSize(sizePt);
  font.setWeight(weight);
  return font;
}

Image StripLayouts::thumbnail(const QString &name, const QSizeF &sizePt) {
  const Image full = Assets::image(name);
  if (full.isNull() || sizePt.isEmpty())
    return full;
  // Keep enough pixels to fill the item at the screen scale, no more: a
  // strip of twenty full backgrounds would otherwise hold them all decoded.
  const int scale = DeviceProfile::current().scale;
  const QSize target = (sizePt * scale).toSize();
  if (full.sizePx().width() <= target.width() || full.sizePx().height() <= target.height())
    return full;
  const QImage small =
      full.qimage().scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  return Image(small.convertToFormat(QImage::Format_ARGB32_Premultiplied), scale);
}

StripLayout StripLayouts::frames(const QStringList &frameThumbsArray, TapHandler onTap) {
  StripLayout layout;
  layout.count = frameThumbsArray.size();
  layout.geometry = geometry(1, 59, 78, 10);
  layout.buildItem = [frameThumbsArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, frameThumbsArray.value(i));
  };
  layout.marking = StripMarking::BorderColor;
  layout.onTap = std::move(onTap);
  return layout;
}

StripLayout StripLayouts::backgrounds(const QStringList &bgArray, TapHandler onTap) {
  StripLayout layout = frames(bgArray, std::move(onTap));
  layout.buildItem = [bgArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, bgArray.value(i));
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
  layout.geometry = geometry(1, 59, 78, 15);
  layout.buildItem = [filterArray, lookThumbnail](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setTitleColor(Qt::white);
    item->setShowsTouchWhenHighlighted(true);
    item->setImage(lookPicture(i, item->size(), lookThumbnail));
    item->setContentMode(ImageView::ContentMode::AspectFill);
    item->setLayerStyle(rounded(5));
    styleCaption(item->caption(), Qt::black, kCaptionFontPt, filterArray.value(i));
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
  layout.geometry = geometry(5, 70, 26, 10);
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
  layout.geometry = geometry(12, 80, 30, 10);
  layout.buildItem = [fontArr](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setText(kFontSample);
    QFont font = Assets::font(fontArr.value(i), 14);
    font.setPixelSize(14);
    item->setFont(font);
    item->setTitleColor(i == 0 ? phone::accent() : QColor(Qt::white));
    item->setLayerStyle(rounded(12));
  };
  layout.marking = StripMarking::TitleAccent;
  layout.markColor = phone::accent();
  layout.onTap = std::move(onTap);
  return layout;
}

StripLayout StripLayouts::cameraFrames(const QStringList &frameThumbsArray, TapHandler onTap) {
  StripLayout layout = frames(frameThumbsArray, std::move(onTap));
  layout.geometry = cameraGeometry();
  layout.buildItem = [frameThumbsArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, frameThumbsArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
  };
  layout.markColor = Qt::black;
  return layout;
}

StripLayout StripLayouts::cameraOverlays(const QStringList &overlayThumbsArray, TapHandler onTap) {
  StripLayout layout = cameraFrames(overlayThumbsArray, std::move(onTap));
  layout.buildItem = [overlayThumbsArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, overlayThumbsArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
    item->setBorderColor(Qt::white);
    item->setBorderWidth(1);
  };
  return layout;
}

StripLayout StripLayouts::cameraLooks(const QStringList &filterArray, TapHandler onTap,
                                      LookThumbnail lookThumbnail) {
  StripLayout layout;
  layout.count = filterArray.size();
  layout.geometry = cameraGeometry();
  layout.buildItem = [filterArray, lookThumbnail](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setTitleColor(Qt::white);
    item->setShowsTouchWhenHighlighted(true);
    item->setImage(lookPicture(i, item->size(), lookThumbnail));
    item->setContentMode(ImageView::ContentMode::AspectFill);
    item->setLayerStyle(rounded(5));
    styleCaption(item->caption(), cameraLookCaptionColor(i), 13, filterArray.value(i));
  };
  layout.marking = StripMarking::Border;
  layout.markColor = Qt::black;
  layout.onTap = std::move(onTap);
  return layout;
}

QColor StripLayouts::cameraLookCaptionColor(int index) {
  static const QColor groups[] = {{86, 113, 127}, {141, 166, 193}, {68, 67, 74}, {199, 143, 155}};
  const int group = index <= 8 ? 0 : std::min(3, (index - 1) / 8);
  return groups[group];
}

} // namespace parvello
