#pragma once

#include "ui/StripPictures.h"
#include "ui/ThumbnailStrip.h"

#include <QFont>
#include <QString>

namespace parvello {

class Label;

// What the editor's and the camera's strips share: item geometry, the looks
// of picture, look and caption items, and the pictures they show.
class StripItems {
public:
  using TapHandler = std::function<void(int tag)>;
  // A look thumbnail for filter index i (i ≥ 1), or a null Image for none yet.
  using LookThumbnail = std::function<Image(int index)>;

  static StripGeometry geometry(qreal y, qreal w, qreal h, qreal gap);
  // Corners of `radius` that clip the content.
  static LayerStyle rounded(qreal radius);
  // A picture fitted into a rounded, clipping button.
  static void buildImageItem(ThumbnailStripButton *item, const QString &name);
  // The look thumbnail picture: "none" for 0, else the look's own thumbnail
  // or, until it arrives, its sample photo.
  static Image lookPicture(int i, const QSizeF &sizePt, const LookThumbnail &lookThumbnail);
  // A bold, centred white caption on `background` that shrinks to fit.
  static void styleCaption(Label *caption, const QColor &background, int sizePt,
                           const QString &text);

  // The sample photo a look's thumbnail is made on: "model1" for 0 … 8,
  // then one more per eight looks, "model6" from 41 on.
  static QString filterSampleName(int index);
  // The title font of the strips, `sizePt` points.
  static QFont systemFont(int sizePt, QFont::Weight weight);
  // An asset picture reduced to what an item of `sizePt` shows on the current
  // screen; made once per file and size (see StripPictures).
  static Image thumbnail(const QString &name, const QSizeF &sizePt);
  // Starts making the thumbnails of `names` in the background.
  static void prefetchThumbnails(const QStringList &names, const QSizeF &sizePt);

  // How to make one thumbnail, on any thread: its key names the asset file
  // (with its size and time) and the pixel size. The build's reduced copy of
  // a large asset serves when it covers the item (see
  // Assets::reducedCopyPath); else a thumbnail shrunk from the asset itself
  // is kept on disk (see StripPictureStore).
  struct PictureRequest {
    QString key;
    StripPictures::Make make;
  };
  static PictureRequest thumbnailRequest(const QString &name, const QSizeF &sizePt);

  static inline const QString kFontSample = QStringLiteral(" Parvello ");
  static constexpr int kCaptionFontPt = 12;
};

} // namespace parvello
