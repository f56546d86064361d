/*
 * Describes the editor's and the camera's thumbnail strips as StripSpec values built from
 * catalogue lists, along with the helpers they share. geometry and rounded build plain settings,
 * buildImageItem and buildTitleItem dress one button, and lookPicture and styleCaption make the
 * look items. thumbnail reduces asset pictures to the pixels an item needs at the device scale.
 * The camera specs start from an editor spec and overwrite fields, so cameraOverlays inherits
 * whatever cameraFrames sets.
 */
#include "editor/StripSpecs.h"

#include "platform/Assets.h"
#include "platform/DeviceProfile.h"

#include <QApplication>

namespace parvello {

namespace {

const QColor kAccent(242, 32, 108);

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
  // item->size() is passed as the point size, so an item with an empty size gets the full picture
  // unreduced.
  item->setImage(StripSpecs::thumbnail(name, item->size()));
  item->setLayerStyle(rounded(5));
}

// Effect and sticker categories, text tabs: a titled pill, the first one lit.
void buildTitleItem(ThumbnailStripButton *item, int index, const QString &title, qreal radius) {
  item->setText(title);
  item->setFont(StripSpecs::systemFont(14, QFont::Medium));
  item->setLayerStyle(rounded(radius));
  item->setBackgroundColor(index == 0 ? QColor(Qt::white) : QColor(Qt::transparent));
  item->setTitleColor(index == 0 ? QColor(Qt::black) : QColor(Qt::white));
}

StripSpec categories(const QStringList &titles, StripSpecs::TapHandler onTap) {
  StripSpec spec;
  spec.count = titles.size();
  spec.geometry = geometry(10, 80, 30, 10);
  spec.buildItem = [titles](ThumbnailStripButton *item, int i) {
    buildTitleItem(item, i, titles.value(i), 15);
  };
  spec.marking = StripMarking::Pill;
  spec.onTap = std::move(onTap);
  return spec;
}

StripGeometry cameraGeometry() {
  StripGeometry g = geometry(1, 59, 78, 10);
  g.extraItems = 1;
  g.contentHeight = 1;
  return g;
}

// The look thumbnail picture: "none" for 0, else the look's own thumbnail or,
// until it arrives, its sample photo.
Image lookPicture(int i, const QSizeF &sizePt, const StripSpecs::LookThumbnail &lookThumbnail) {
  // Index 0 is the "none" entry and never calls lookThumbnail.
  if (i == 0)
    return StripSpecs::thumbnail(QStringLiteral("none"), sizePt);
  // An empty lookThumbnail and a null result both fall back to the look's sample photo.
  Image picture = lookThumbnail ? lookThumbnail(i) : Image();
  if (picture.isNull())
    picture = StripSpecs::thumbnail(StripSpecs::filterSampleName(i), sizePt);
  return picture;
}

void styleCaption(Label *caption, const QColor &background, int sizePt, const QString &text) {
  caption->setBackgroundColor(background);
  caption->setFont(StripSpecs::systemFont(sizePt, QFont::Bold));
  caption->setAdjustsFontSizeToFitWidth(true);
  caption->setTextColor(Qt::white);
  caption->setAlignment(Qt::AlignCenter);
  caption->setText(text);
}

} // namespace

QString StripSpecs::filterSampleName(int index) {
  // Looks share sample photos in runs of eight, capped at six. Indexes 1 to 8 give model1. Index 9
  // gives 1 + 8/8 = model2, and 17 gives model3. Index 50 gives 1 + 49/8 = 7, which is capped to
  // model6. Index 0 and negative indexes also give model1.
  const int model = index <= 8 ? 1 : std::min(6, 1 + (index - 1) / 8);
  return QStringLiteral("model%1").arg(model);
}

QFont StripSpecs::systemFont(int sizePt, QFont::Weight weight) {
  QFont font = QApplication::font();
  // One point of the phone is one logical pixel of the window.
  font.setPixelSize(sizePt);
  font.setWeight(weight);
  return font;
}

Image StripSpecs::thumbnail(const QString &name, const QSizeF &sizePt) {
  const Image full = Assets::image(name);
  // A missing asset or an empty size returns the picture as loaded.
  if (full.isNull() || sizePt.isEmpty())
    return full;
  // Keep enough pixels to fill the item at the screen scale, no more: a
  // strip of twenty full backgrounds would otherwise hold them all decoded.
  const int scale = DeviceProfile::current().scale;
  const QSize target = (sizePt * scale).toSize();
  // A picture is reduced only when it is larger than the target in both directions. With scale 2
  // and a 59 by 78 item, the target is 118 by 156: a 1000 by 1000 picture is scaled, while a 1000
  // by 120 picture is kept as is.
  if (full.sizePx().width() <= target.width() || full.sizePx().height() <= target.height())
    return full;
  // KeepAspectRatioByExpanding makes the result cover the target, with one side larger if the
  // aspect ratios differ. For example, 1000 by 1000 becomes 156 by 156.
  const QImage small =
      full.qimage().scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  // The pixels are converted to premultiplied ARGB and paired with the device scale that the
  // target was computed at.
  return Image(small.convertToFormat(QImage::Format_ARGB32_Premultiplied), scale);
}

StripSpec StripSpecs::frames(const QStringList &frameThumbsArray, TapHandler onTap) {
  StripSpec spec;
  spec.count = frameThumbsArray.size();
  spec.geometry = geometry(1, 59, 78, 10);
  spec.buildItem = [frameThumbsArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, frameThumbsArray.value(i));
  };
  spec.marking = StripMarking::BorderColor;
  spec.onTap = std::move(onTap);
  return spec;
}

StripSpec StripSpecs::backgrounds(const QStringList &bgArray, TapHandler onTap) {
  // The count, geometry, marking and tap handler come from frames. The builder is replaced to add
  // the touch highlight and a white border colour.
  StripSpec spec = frames(bgArray, std::move(onTap));
  spec.buildItem = [bgArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, bgArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
    // White from the start; the border shows once its width is set.
    item->setBorderColor(Qt::white);
  };
  return spec;
}

StripSpec StripSpecs::filters(const QStringList &filterArray, TapHandler onTap,
                              LookThumbnail lookThumbnail) {
  StripSpec spec;
  spec.count = filterArray.size();
  spec.geometry = geometry(1, 59, 78, 15);
  spec.buildItem = [filterArray, lookThumbnail](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setTitleColor(Qt::white);
    item->setShowsTouchWhenHighlighted(true);
    item->setImage(lookPicture(i, item->size(), lookThumbnail));
    item->setContentMode(ImageView::ContentMode::AspectFill);
    item->setLayerStyle(rounded(5));
    styleCaption(item->caption(), Qt::black, kCaptionFontPt, filterArray.value(i));
  };
  spec.marking = StripMarking::Border;
  spec.onTap = std::move(onTap);
  return spec;
}

StripSpec StripSpecs::effectCategories(const QStringList &effectCatArr, TapHandler onTap) {
  return categories(effectCatArr, std::move(onTap));
}

StripSpec StripSpecs::stickerCategories(const QStringList &stickCatArr, TapHandler onTap) {
  return categories(stickCatArr, std::move(onTap));
}

StripSpec StripSpecs::textTabs(const QStringList &txtCatArr, TapHandler onTap) {
  StripSpec spec;
  spec.count = txtCatArr.size();
  spec.geometry = geometry(5, 70, 26, 10);
  spec.buildItem = [txtCatArr](ThumbnailStripButton *item, int i) {
    buildTitleItem(item, i, txtCatArr.value(i), 13);
    item->setShowsTouchWhenHighlighted(true);
  };
  spec.marking = StripMarking::Pill;
  spec.onTap = std::move(onTap);
  return spec;
}

StripSpec StripSpecs::fonts(const QStringList &fontArr, TapHandler onTap) {
  StripSpec spec;
  spec.count = fontArr.size();
  spec.geometry = geometry(12, 80, 30, 10);
  spec.buildItem = [fontArr](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setText(kFontSample);
    QFont font = Assets::font(fontArr.value(i), 14);
    font.setPixelSize(14);
    item->setFont(font);
    // Item 0 starts in kAccent, the same colour that is set as markColor below.
    item->setTitleColor(i == 0 ? kAccent : QColor(Qt::white));
    item->setLayerStyle(rounded(12));
  };
  spec.marking = StripMarking::TitleAccent;
  spec.markColor = kAccent;
  spec.onTap = std::move(onTap);
  return spec;
}

StripSpec StripSpecs::cameraFrames(const QStringList &frameThumbsArray, TapHandler onTap) {
  // Starts from frames for the count, marking and tap handler, then swaps in the camera geometry,
  // adds a touch highlight and marks in black.
  StripSpec spec = frames(frameThumbsArray, std::move(onTap));
  spec.geometry = cameraGeometry();
  spec.buildItem = [frameThumbsArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, frameThumbsArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
  };
  spec.markColor = Qt::black;
  return spec;
}

StripSpec StripSpecs::cameraOverlays(const QStringList &overlayThumbsArray, TapHandler onTap) {
  // Inherits the camera geometry and the black mark from cameraFrames. Only the builder changes,
  // giving each overlay a white border one unit wide from the start.
  StripSpec spec = cameraFrames(overlayThumbsArray, std::move(onTap));
  spec.buildItem = [overlayThumbsArray](ThumbnailStripButton *item, int i) {
    buildImageItem(item, overlayThumbsArray.value(i));
    item->setShowsTouchWhenHighlighted(true);
    item->setBorderColor(Qt::white);
    item->setBorderWidth(1);
  };
  return spec;
}

StripSpec StripSpecs::cameraLooks(const QStringList &filterArray, TapHandler onTap,
                                  LookThumbnail lookThumbnail) {
  StripSpec spec;
  spec.count = filterArray.size();
  // Differs from filters in its geometry, its 13-size captions coloured by group instead of black,
  // and its black mark colour.
  spec.geometry = cameraGeometry();
  spec.buildItem = [filterArray, lookThumbnail](ThumbnailStripButton *item, int i) {
    item->setBackgroundColor(Qt::transparent);
    item->setTitleColor(Qt::white);
    item->setShowsTouchWhenHighlighted(true);
    item->setImage(lookPicture(i, item->size(), lookThumbnail));
    item->setContentMode(ImageView::ContentMode::AspectFill);
    item->setLayerStyle(rounded(5));
    styleCaption(item->caption(), cameraLookCaptionColor(i), 13, filterArray.value(i));
  };
  spec.marking = StripMarking::Border;
  spec.markColor = Qt::black;
  spec.onTap = std::move(onTap);
  return spec;
}

QColor StripSpecs::cameraLookCaptionColor(int index) {
  static const QColor groups[] = {{86, 113, 127}, {141, 166, 193}, {68, 67, 74}, {199, 143, 155}};
  // Groups run in eights and are capped at 3. Indexes 0 to 8 give group 0. Index 9 gives (9-1)/8 =
  // 1, index 16 gives 15/8 = 1, and index 17 gives 2. Index 25 or more gives 3.
  const int group = index <= 8 ? 0 : std::min(3, (index - 1) / 8);
  return groups[group];
}

} // namespace parvello
