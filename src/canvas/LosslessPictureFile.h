#pragma once

#include "pixels/Image.h"

#include <QString>

class QIODevice;

namespace parvello {

// A picture stored exactly, small and quick to read back: a header (size,
// pixel format, pixels per point and colour space), then
// bands of rows, each row stored as its difference from the row above and
// the band compressed with Zstandard, with a checksum.
// Bands are compressed and decompressed side by side. Drafts keep their
// pictures, and the editor's history its states, in these files.
class LosslessPictureFile {
public:
  // The name ending of such files.
  static inline const QString kSuffix = QStringLiteral(".plp");

  // Writes `picture` to `out`; false with the reason in `error` otherwise.
  static bool write(const Image &picture, QIODevice &out, QString *error = nullptr);
  // The picture in the file at `path`; a null Image with the reason in
  // `error` when it is missing, damaged or not such a file.
  static Image read(const QString &path, QString *error = nullptr);
};

} // namespace parvello
