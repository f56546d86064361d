#pragma once

#include "pixels/Image.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace parvello {

// Turns pictures into file data: JPEG (opaque, quality 95), PNG (with
// transparency) or any other format Qt writes. Every file is tagged as sRGB
// (an ICC profile in JPEG and PNG), has the picture's density from its scale
// and carries the picture's metadata (see EmbeddedMetadata): metadata that
// can't be written leaves it out, never the picture.
class PhotoEncoder {
public:
  static constexpr int kJpegQuality = 95;
  // The JPEG format's own limit on either side.
  static constexpr int kMaxJpegSide = 65500;

  // Whether `format` (a Qt writer key such as "jpeg", "jpg", "png") is JPEG.
  static bool isJpeg(const QByteArray &format);

  // Writes `image` encoded as `format` to `device`; false and the reason in
  // `error` otherwise (when the device failed, its own errorString() has the
  // reason). A picture without metadata streams straight to the device;
  // one with metadata is encoded in memory first.
  static bool write(const Image &image, const QByteArray &format, QIODevice &device,
                    QString *error = nullptr);

  // `image` encoded as `format`, or empty data and the reason in `error`.
  static QByteArray encode(const Image &image, const QByteArray &format, QString *error = nullptr);
};

} // namespace parvello
