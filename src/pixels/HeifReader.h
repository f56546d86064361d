#pragma once

#include "pixels/EmbeddedMetadata.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace parvello {

// Reads HEIF (HEIC) and AVIF photos, what phones make, with libheif: the
// primary picture turned upright as the file says, its colour profile (an
// embedded ICC profile, or an ICC profile made from the primaries and
// transfer the file names) and its EXIF metadata.
class HeifReader {
public:
  struct Result {
    // Null when the file is damaged or too large.
    QImage picture;
    // The upright size of the primary picture; empty when the file is damaged.
    QSize size;
    // The picture is a stored thumbnail smaller than the photo.
    bool thumbnail = false;
    EmbeddedMetadata::Contents embedded;
  };

  // The photo in `file`. Photos of more than maxPixels are not decoded. With
  // a `coverPx`, a stored thumbnail that still covers it (upright) is
  // decoded instead of the photo, when the file has one.
  static Result read(QByteArrayView file, qint64 maxPixels, const QSize &coverPx = {});
};

} // namespace parvello
