#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace parvello {

// The raster formats that count as photos, recognised by their first bytes
// (never by the file's suffix, and never by asking every image plugin, which
// would let a vector format such as SVG in).
class PhotoFormat {
public:
  // Bytes enough to recognise every format.
  static constexpr int kSignatureSize = 16;

  // The format `head` (the file's first bytes) starts: "jpeg", "png", "webp",
  // "tiff", "bmp", "gif", "heif" or "avif"; empty when it is none of them.
  static QByteArray recognise(QByteArrayView head);

  // The Qt image plugin key that reads `format`, or empty when this system has
  // no reader for it (HEIF and AVIF are read by libheif instead).
  static QByteArray readerKey(const QByteArray &format);

  // The name people know the format by ("JPEG", "HEIF").
  static QString displayName(const QByteArray &format);
};

} // namespace parvello
