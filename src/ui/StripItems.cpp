#include "ui/StripItems.h"

#include "pixels/PhotoReader.h"
#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "ui/StripPictureStore.h"
#include "uikit/Label.h"

#include <QApplication>
#include <QImageReader>

#include <cstdlib>

namespace parvello {

namespace {

// The scale Assets gives artwork at its own size.
constexpr qreal kAssetScale = 3.0;

bool covers(const QSize &sizePx, const QSize &coverPx) {
  return sizePx.width() >= coverPx.width() && sizePx.height() >= coverPx.height();
}

// The upright pixel size of the picture in `file`, read from its header.
QSize uprightSizePx(const QString &file) {
  QImageReader reader(file);
  QSize size = reader.size();
  if (reader.transformation() & QImageIOHandler::TransformationRotate90)
    size.transpose();
  return size;
}

// The build's reduced copy `copy` of the asset in `file`, fitted to cover
// `coverPx` at `scale`; null when there is none or it is damaged, smaller
// than needed, or not of the asset's shape (a copy left from other artwork).
Image reducedCopy(const QString &copy, const QString &file, const QSize &coverPx, int scale) {
  if (copy.isEmpty() || file.isEmpty())
    return {};
  const Image read = PhotoReader::readFile(copy);
  const QSize sizePx = read.sizePx();
  if (read.isNull() || !covers(sizePx, coverPx))
    return {};
  // The reduction rounds each side to a whole pixel.
  const QSize fullPx = uprightSizePx(file);
  if (fullPx.isEmpty() || std::abs(qint64(sizePx.width()) * fullPx.height() -
                                   qint64(sizePx.height()) * fullPx.width()) >
                              std::max(fullPx.width(), fullPx.height()))
    return {};
  // Made for the largest screens: shrunk further for smaller ones.
  if (sizePx.width() > coverPx.width() && sizePx.height() > coverPx.height())
    return Image(
        read.qimage().scaled(coverPx, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation),
        scale);
  return read.withScale(scale);
}

} // namespace

StripGeometry StripItems::geometry(qreal y, qreal w, qreal h, qreal gap) {
  StripGeometry g;
  g.y = y;
  g.w = w;
  g.h = h;
  g.gap = gap;
  return g;
}

LayerStyle StripItems::rounded(qreal radius) {
  LayerStyle style;
  style.cornerRadius = radius;
  style.masksToBounds = true;
  return style;
}

void StripItems::buildImageItem(ThumbnailStripButton *item, const QString &name) {
  item->setBackgroundColor(Qt::transparent);
  item->setTitleColor(Qt::white);
  item->setContentMode(ImageView::ContentMode::AspectFit);
  item->setImage(thumbnail(name, item->size()));
  item->setLayerStyle(rounded(5));
}

Image StripItems::lookPicture(int i, const QSizeF &sizePt, const LookThumbnail &lookThumbnail) {
  if (i == 0)
    return thumbnail(QStringLiteral("none"), sizePt);
  Image picture = lookThumbnail ? lookThumbnail(i) : Image();
  if (picture.isNull())
    picture = thumbnail(filterSampleName(i), sizePt);
  return picture;
}

void StripItems::styleCaption(Label *caption, const QColor &background, int sizePt,
                              const QString &text) {
  caption->setBackgroundColor(background);
  caption->setFont(systemFont(sizePt, QFont::Bold));
  caption->setAdjustsFontSizeToFitWidth(true);
  caption->setTextColor(Qt::white);
  caption->setAlignment(Qt::AlignCenter);
  caption->setText(text);
}

QString StripItems::filterSampleName(int index) {
  const int model = index <= 8 ? 1 : std::min(6, 1 + (index - 1) / 8);
  return QStringLiteral("model%1").arg(model);
}

QFont StripItems::systemFont(int sizePt, QFont::Weight weight) {
  QFont font = QApplication::font();
  // One point of the phone is one logical pixel of the window.
  font.setPixelSize(sizePt);
  font.setWeight(weight);
  return font;
}

Image StripItems::thumbnail(const QString &name, const QSizeF &sizePt) {
  if (sizePt.isEmpty())
    return Assets::image(name);
  const PictureRequest request = thumbnailRequest(name, sizePt);
  return StripPictures::take(request.key, request.make);
}

void StripItems::prefetchThumbnails(const QStringList &names, const QSizeF &sizePt) {
  for (const QString &name : names) {
    PictureRequest request = thumbnailRequest(name, sizePt);
    StripPictures::prefetch(request.key, std::move(request.make));
  }
}

StripItems::PictureRequest StripItems::thumbnailRequest(const QString &name, const QSizeF &sizePt) {
  // Enough pixels to fill the item at the screen scale, no more: a strip of
  // twenty backgrounds would otherwise decode and hold them all in full.
  const int scale = DeviceProfile::current().scale;
  const QSize coverPx = (sizePt * scale).toSize();
  const QString file = Assets::path(name);
  const QString key = QStringLiteral("%1|%2|%3x%4@%5")
                          .arg(name, StripPictureStore::fileStamp(file))
                          .arg(coverPx.width())
                          .arg(coverPx.height())
                          .arg(scale);
  const QString entry = StripPictureStore::entryPath({file}, coverPx, QStringLiteral("shrunk"));
  const QString copy = Assets::reducedCopyPath(name);
  return {key, [name, file, copy, coverPx, scale, entry] {
            const Image shipped = reducedCopy(copy, file, coverPx, scale);
            if (!shipped.isNull())
              return shipped;
            const Image stored = entry.isEmpty() ? Image() : StripPictureStore::read(entry, scale);
            if (!stored.isNull())
              return stored;
            const Image picture = Assets::reduced(name, coverPx);
            // Below the asset's own scale it was shrunk: worth keeping.
            const bool shrunk = picture.scale() < kAssetScale;
            // A picture that fills the item is at the screen's scale.
            const bool fills = covers(picture.sizePx(), coverPx);
            const Image thumbnail = fills ? picture.withScale(scale) : picture;
            if (shrunk && !entry.isEmpty())
              StripPictureStore::write(entry, thumbnail);
            return thumbnail;
          }};
}

} // namespace parvello
