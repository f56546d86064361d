#include "pixels/PhotoReader.h"

#include "pixels/EmbeddedMetadata.h"
#include "pixels/ExifOrientation.h"
#include "pixels/HeifReader.h"
#include "pixels/PhotoDataCheck.h"
#include "pixels/PhotoFormat.h"
#include "pixels/Png16Reader.h"
#include "pixels/ProfileConversion.h"
#include "pixels/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace parvello {

namespace {

// Files up to this size are read whole for their metadata (wherever the
// format keeps it); of larger ones only the start, where it nearly always is.
constexpr qint64 kWholeFileBytes = 256 * 1024 * 1024;
constexpr qint64 kHeadBytes = 16 * 1024 * 1024;

Image refuse(QString *error, const QString &message) {
  if (error)
    *error = message;
  return {};
}

QString quoted(const QString &name) {
  return QLatin1Char('"') + name + QLatin1Char('"');
}

Image refuseTooLarge(QString *error, const QString &name, const QSize &size, qint64 maxPixels) {
  return refuse(error, QStringLiteral("%1 is too large: %2 × %3 pixels, more than the %4 "
                                      "megapixels a photo may have.")
                           .arg(quoted(name))
                           .arg(size.width())
                           .arg(size.height())
                           .arg(QString::number(double(maxPixels) / 1e6)));
}

bool isSixteenBit(QImage::Format format) {
  return format == QImage::Format_RGBA64 || format == QImage::Format_RGBX64 ||
         format == QImage::Format_RGBA64_Premultiplied || format == QImage::Format_Grayscale16;
}

// The stored size divided by the largest of 2, 4 or 8 that still covers
// `coverPx`, or `size` itself.
QSize shrunkSize(const QSize &size, QSize coverPx, QImageIOHandler::Transformations turned) {
  if (turned & QImageIOHandler::TransformationRotate90)
    coverPx.transpose();
  QSize shrunk = size;
  for (int divisor = 2; divisor <= 8; divisor *= 2) {
    const QSize smaller(size.width() / divisor, size.height() / divisor);
    if (smaller.width() < coverPx.width() || smaller.height() < coverPx.height())
      break;
    shrunk = smaller;
  }
  return shrunk;
}

QByteArray fileBytes(QIODevice &device, qint64 limit) {
  device.seek(0);
  QByteArray bytes = device.read(qMin(device.size(), limit));
  device.seek(0);
  return bytes;
}

// The decoded picture upright (unless its decoder turned it already), in sRGB,
// with the photo's metadata.
Image finish(QImage picture, bool decoderTurned, const EmbeddedMetadata::Contents &embedded,
             qreal shrink) {
  if (!decoderTurned)
    picture = ExifOrientation::upright(picture, embedded.orientation);
  picture = ProfileConversion::toSrgb(std::move(picture), embedded.iccProfile);
  return Image(std::move(picture), shrink).withMetadata(embedded.metadata);
}

Image readHeif(QIODevice &device, const QString &name, QString *error, qint64 maxPixels,
               const QSize &coverPx) {
  const QByteArray bytes = fileBytes(device, kWholeFileBytes);
  if (bytes.size() != device.size())
    return refuse(error, QStringLiteral("%1 is too large to open.").arg(quoted(name)));
  const HeifReader::Result read = HeifReader::read(bytes, maxPixels, coverPx);
  if (read.size.isEmpty())
    return refuse(error, QString::fromLatin1(PhotoReader::kDamaged));
  if (read.picture.isNull() && qint64(read.size.width()) * read.size.height() > maxPixels)
    return refuseTooLarge(error, name, read.size, maxPixels);
  if (read.picture.isNull())
    return refuse(error, QString::fromLatin1(PhotoReader::kDamaged));
  return finish(read.picture, true, read.embedded, qreal(read.picture.width()) / read.size.width());
}

} // namespace

Image PhotoReader::readFile(const QString &path, QString *error, const QSize &coverPx) {
  QFile file;
  if (!RegularFile::open(path, file, error))
    return {};
  return read(file, QFileInfo(path).fileName(), error, Image::kMaxDecodePixels, coverPx);
}

Image PhotoReader::read(QIODevice &device, const QString &name, QString *error, qint64 maxPixels,
                        const QSize &coverPx) {
  if (device.size() == 0)
    return refuse(error, QStringLiteral("%1 is empty.").arg(quoted(name)));
  const QByteArray format = PhotoFormat::recognise(device.peek(PhotoFormat::kSignatureSize));
  if (format.isEmpty())
    return refuse(error, QStringLiteral("%1 is not a photo.").arg(quoted(name)));
  if (format == "heif" || format == "avif")
    return readHeif(device, name, error, maxPixels, coverPx);
  const QByteArray key = PhotoFormat::readerKey(format);
  if (key.isEmpty())
    return refuse(error, QStringLiteral("%1 is a %2 photo, which this system has no reader for.")
                             .arg(quoted(name), PhotoFormat::displayName(format)));
  if (!PhotoDataCheck::isComplete(format, device))
    return refuse(error, QString::fromLatin1(kDamaged));

  // Read before the decoder starts: it reads on from where the device is.
  const EmbeddedMetadata::Contents embedded = EmbeddedMetadata::read(
      fileBytes(device, device.size() <= kWholeFileBytes ? kWholeFileBytes : kHeadBytes));
  // Only the plugin of the recognised format may read it.
  QImageReader reader(&device, key);
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(true);
  QSize size = reader.size();
  // Rows stored top down are announced with a negative height.
  if (format == "bmp")
    size.setHeight(qAbs(size.height()));
  if (!reader.canRead() || size.isEmpty())
    return refuse(error, QString::fromLatin1(kDamaged));
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixels > maxPixels)
    return refuseTooLarge(error, name, size, maxPixels);
  // Decoders that know the orientation turn the picture themselves.
  const bool decoderTurns = reader.supportsOption(QImageIOHandler::ImageTransformation);
  const QImage::Format decoded = reader.imageFormat();
  if (format == "png" && isSixteenBit(decoded)) {
    device.seek(0);
    QImage picture = Png16Reader::read(device, maxPixels);
    if (picture.isNull())
      return refuse(error, QString::fromLatin1(kDamaged));
    return finish(std::move(picture), false, embedded, 1.0);
  }
  // The decoder may allocate what the header announced, at the deepest pixel
  // format (8 bytes), and no more.
  reader.setAllocationLimit(int(pixels * 8 / (1024 * 1024)) + 1);
  if (!coverPx.isEmpty() && format == "jpeg") {
    const QSize shrunk = shrunkSize(size, coverPx, reader.transformation());
    if (shrunk != size) {
      // Below this quality setting the decoder shrinks while decoding (its
      // scaled inverse DCT) instead of decoding in full and scaling after.
      reader.setQuality(49);
      reader.setScaledSize(shrunk);
    }
  }
  QImage picture = reader.read();
  if (picture.isNull())
    return refuse(error, QString::fromLatin1(kDamaged));
  // A shrunk photo keeps the stored size in points.
  const qreal shrink =
      qreal(reader.scaledSize().isValid() ? reader.scaledSize().width() : size.width()) /
      size.width();
  return finish(std::move(picture), decoderTurns, embedded, shrink);
}

} // namespace parvello
