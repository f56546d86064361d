#pragma once

#include "pixels/Image.h"

#include <QString>

class QIODevice;

namespace parvello {

// Opens photos: files of the raster photo formats only, checked to hold all
// their data and to be within the pixel limit before anything is decoded,
// turned upright by their EXIF orientation, 16-bit files read at 8 bits per
// channel. A refusal comes with one sentence that says what the file is.
class PhotoReader {
public:
  static constexpr const char *kDamaged = "The photo file is damaged.";

  // The photo at `path`, or a null Image and the reason in `error`. With a
  // `coverPx`, formats that can shrink while decoding (JPEG: by 2, 4 or 8)
  // come at the smallest such size that still covers it (upright); others at
  // full size. A shrunk photo's scale is the shrink (below 1), so its size in
  // points is the stored size.
  static Image readFile(const QString &path, QString *error = nullptr, const QSize &coverPx = {});

  // The photo in `device` (open, seekable); `name` stands for it in messages.
  // Photos of more than maxPixels are refused as too large.
  static Image read(QIODevice &device, const QString &name, QString *error = nullptr,
                    qint64 maxPixels = Image::kMaxDecodePixels, const QSize &coverPx = {});
};

} // namespace parvello
