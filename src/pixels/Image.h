#pragma once

#include "pixels/PhotoMetadata.h"

#include <QImage>
#include <QSizeF>
#include <QString>

namespace parvello {

// An immutable picture: pixels (premultiplied ARGB32, sRGB) plus the number of
// pixels per point and the metadata of the photo it comes from. A null Image
// is "nothing": operations that make images return it on failure. Pixel
// operations make new Images without metadata; whoever turns a photo into a
// picture to keep (the cropper, the editor's export, the command line) hands
// the photo's metadata on with withMetadata().
class Image {
public:
  Image() = default;
  explicit Image(QImage pixels, qreal scale = 1.0);

  bool isNull() const { return pixels_.isNull(); }
  explicit operator bool() const { return !isNull(); }

  const QImage &qimage() const { return pixels_; }
  qreal scale() const { return scale_; }
  QSize sizePx() const { return pixels_.size(); }
  QSizeF sizePt() const;
  bool hasAlpha() const;

  const PhotoMetadata &metadata() const { return metadata_; }

  // The same pixels with another scale.
  Image withScale(qreal scale) const;
  // The same picture with `metadata`.
  Image withMetadata(const PhotoMetadata &metadata) const;

  // Largest picture we decode: 100 megapixels (a 400 MB buffer).
  static constexpr qint64 kMaxDecodePixels = 100'000'000;

  // The photo at path, upright by its EXIF orientation, in sRGB, with its
  // metadata; a null Image and the
  // reason in error (when given) otherwise. See PhotoReader.
  static Image fromFile(const QString &path, QString *error = nullptr);

private:
  QImage pixels_;
  qreal scale_ = 1.0;
  PhotoMetadata metadata_;
};

} // namespace parvello
