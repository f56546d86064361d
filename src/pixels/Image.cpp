#include "pixels/Image.h"

#include "pixels/PhotoReader.h"
#include "pixels/PixelBufferPool.h"

namespace parvello {

// Taking the pixels by value lets a decoded picture convert in place.
Image::Image(QImage pixels, qreal scale)
    : pixels_(pixels.isNull()
                  ? QImage()
                  : std::move(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      scale_(scale > 0 ? scale : 1.0) {
  pixels_.setDevicePixelRatio(1.0);
  // A result made in pooled memory: the next one of its size can be made
  // in this very picture once nobody holds it.
  PixelBufferPool::shared().keep(pixels_);
}

Image Image::withScale(qreal scale) const {
  Image scaled = *this;
  scaled.scale_ = scale > 0 ? scale : 1.0;
  return scaled;
}

Image Image::withMetadata(const PhotoMetadata &metadata) const {
  Image described = *this;
  described.metadata_ = metadata;
  return described;
}

QSizeF Image::sizePt() const {
  return QSizeF(pixels_.width() / scale_, pixels_.height() / scale_);
}

bool Image::hasAlpha() const {
  if (pixels_.isNull())
    return false;
  for (int y = 0; y < pixels_.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(pixels_.constScanLine(y));
    for (int x = 0; x < pixels_.width(); ++x)
      if (qAlpha(row[x]) != 255)
        return true;
  }
  return false;
}

Image Image::fromFile(const QString &path, QString *error) {
  return PhotoReader::readFile(path, error);
}

} // namespace parvello
