/*
 * Encodes an Image into file data through Qt's image writers. write rejects null pictures and
 * JPEGs past the side limit, converts the pixels to an 8-bit format, tags them sRGB and stores a
 * density derived from the picture's scale. Without metadata the writer streams straight to the
 * caller's device; with metadata it encodes into memory, EmbeddedMetadata::write merges the
 * entries and the result goes out in one write. encode runs write against an in-memory buffer.
 */
#include "pixels/PhotoEncoder.h"

#include "pixels/EmbeddedMetadata.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QImageWriter>

namespace parvello {

namespace {

// Returns false so a caller can report and bail out in one statement; a null `error` simply drops
// the message.
bool fail(QString *error, const QString &message) {
  if (error)
    *error = message;
  return false;
}

QString tr(const char *text) {
  return QCoreApplication::translate("PhotoEncoder", text);
}

} // namespace

bool PhotoEncoder::isJpeg(const QByteArray &format) {
  return format == "jpeg" || format == "jpg";
}

bool PhotoEncoder::write(const Image &image, const QByteArray &format, QIODevice &device,
                         QString *error) {
  if (image.isNull())
    return fail(error, tr("There is no picture to save."));
  const bool jpeg = isJpeg(format);
  if (jpeg && (image.sizePx().width() > kMaxJpegSide || image.sizePx().height() > kMaxJpegSide))
    return fail(error, tr("JPEG pictures can be at most 65,500 pixels wide or tall; save as PNG."));
  // JPEG gets opaque RGB pixels; the others keep alpha, unpremultiplied.
  QImage pixels =
      image.qimage().convertToFormat(jpeg ? QImage::Format_RGB888 : QImage::Format_ARGB32);
  if (pixels.isNull())
    return fail(error, tr("There is not enough memory to save the picture."));
  pixels.setColorSpace(QColorSpace::SRgb);
  // Keep the density: a 3x picture is 216 dpi.
  const int dotsPerMeter = qRound(image.scale() * 72.0 / 0.0254);
  pixels.setDotsPerMeterX(dotsPerMeter);
  pixels.setDotsPerMeterY(dotsPerMeter);

  QByteArray encoded;
  QBuffer buffer(&encoded);
  // EmbeddedMetadata::write needs the whole encoded file, so only a picture with metadata goes
  // through the buffer.
  const bool direct = image.metadata().isEmpty();
  if (!direct)
    buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(direct ? &device : static_cast<QIODevice *>(&buffer), format);
  if (jpeg)
    writer.setQuality(kJpegQuality);
  else if (format == "png")
    writer.setCompression(6);
  if (!writer.write(pixels))
    return fail(error, tr("The picture could not be encoded: %1").arg(writer.errorString()));
  if (direct)
    return true;
  buffer.close();
  const QByteArray described = EmbeddedMetadata::write(encoded, image.metadata());
  if (device.write(described) != described.size())
    return fail(error, device.errorString());
  return true;
}

QByteArray PhotoEncoder::encode(const Image &image, const QByteArray &format, QString *error) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!write(image, format, buffer, error))
    return {};
  return encoded;
}

} // namespace parvello
