#include "pixels/Image.h"

#include <QFileInfo>
#include <QImageReader>

namespace parvello {

Image::Image(const QImage &pixels, qreal scale)
    : pixels_(pixels.isNull() ? QImage()
                              : pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      scale_(scale > 0 ? scale : 1.0) {
  pixels_.setDevicePixelRatio(1.0);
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
  auto fail = [error](const QString &message) {
    if (error)
      *error = message;
    return Image();
  };
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile())
    return fail(QStringLiteral("The file \"%1\" does not exist.").arg(path));
  QImageReader reader(path);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(int(kMaxDecodePixels * 4 / (1024 * 1024)) + 1);
  if (!reader.canRead())
    return fail(QStringLiteral("\"%1\" is not a picture Parvello can read.").arg(info.fileName()));
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxDecodePixels)
    return fail(QStringLiteral("\"%1\" is too large (%2 × %3 pixels).")
                    .arg(info.fileName())
                    .arg(size.width())
                    .arg(size.height()));
  QImage pixels = reader.read();
  if (pixels.isNull())
    return fail(
        QStringLiteral("\"%1\" could not be read: %2").arg(info.fileName(), reader.errorString()));
  return Image(pixels, 1.0);
}

} // namespace parvello
