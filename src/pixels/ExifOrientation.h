#pragma once

#include <QImage>

namespace parvello {

// The eight EXIF orientations: how a stored picture turns to stand upright.
class ExifOrientation {
public:
  // `stored` turned upright by `orientation` (1 to 8; anything else leaves
  // it as it is).
  static QImage upright(const QImage &stored, int orientation);
};

} // namespace parvello
