/*
 * Names a photo's raster format from its first bytes: fixed signatures at the start are tried in
 * turn, then an ISO media "ftyp" brand. readerKey keeps a name only when a Qt plugin reads it, and
 * displayName gives the name used in messages.
 */
#include "pixels/PhotoFormat.h"

#include <QImageReader>

namespace parvello {

namespace {

bool startsWith(QByteArrayView head, QByteArrayView signature, qsizetype at = 0) {
  return head.size() >= at + signature.size() && head.sliced(at, signature.size()) == signature;
}

// ISO base media files (HEIF, AVIF) name their kind in the "ftyp" box's brand.
QByteArray isoMediaFormat(QByteArrayView head) {
  // The box size fills bytes 0..3, its type 4..7 and the brand 8..11, so fewer than 12 bytes carry
  // no brand.
  if (!startsWith(head, "ftyp", 4) || head.size() < 12)
    return {};
  const QByteArrayView brand = head.sliced(8, 4);
  if (brand == "avif" || brand == "avis")
    return "avif";
  for (const char *heif : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"})
    if (brand == heif)
      return "heif";
  return {};
}

} // namespace

QByteArray PhotoFormat::recognise(QByteArrayView head) {
  if (startsWith(head, "\xff\xd8\xff"))
    return "jpeg";
  if (startsWith(head, "\x89PNG\r\n\x1a\n"))
    return "png";
  if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))
    return "gif";
  if (startsWith(head, "BM"))
    return "bmp";
  // Explicit lengths, because these signatures hold a NUL byte where a plain literal's view would
  // end.
  if (startsWith(head, QByteArrayView("II*\0", 4)) || startsWith(head, QByteArrayView("MM\0*", 4)))
    return "tiff";
  if (startsWith(head, "RIFF") && startsWith(head, "WEBP", 8))
    return "webp";
  return isoMediaFormat(head);
}

QByteArray PhotoFormat::readerKey(const QByteArray &format) {
  return QImageReader::supportedImageFormats().contains(format) ? format : QByteArray();
}

QString PhotoFormat::displayName(const QByteArray &format) {
  if (format == "webp")
    return QStringLiteral("WebP");
  return QString::fromLatin1(format).toUpper();
}

} // namespace parvello
