#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace parvello {

// The small preview a camera stores in a JPEG's EXIF block, read without
// decoding the photo: a few kilobytes at the start of the file. Cameras and
// phones write one (about 160 × 120) into nearly every photo, which lets a
// grid show a photo at once while the real thumbnail is decoded.
class ExifPreview {
public:
  // The preview turned the way the photo's orientation says; null when the
  // file has none.
  static QImage read(const QString &path);
  // The same from the first bytes of a file (at least its EXIF block).
  static QImage fromHead(const QByteArray &head);

  // EXIF blocks are at most 64 KB and come first in the file.
  static constexpr qint64 kHeadBytes = 70 * 1024;
};

} // namespace parvello
