/*
 * Maps each EXIF orientation to a mirror, a turn, or a mirror followed by a quarter turn clockwise
 * of the stored image; for example, 6 turns a 400x300 stored picture into an upright 300x400 one.
 */
#include "pixels/ExifOrientation.h"

#include <QTransform>

namespace parvello {

QImage ExifOrientation::upright(const QImage &stored, int orientation) {
  const QTransform quarter = QTransform().rotate(90);
  switch (orientation) {
  case 2:
    return stored.mirrored(true, false);
  case 3:
    return stored.transformed(QTransform().rotate(180));
  case 4:
    return stored.mirrored(false, true);
  case 5: // the stored rows are the upright columns
    return stored.mirrored(false, true).transformed(quarter);
  case 6:
    return stored.transformed(quarter);
  case 7:
    return stored.mirrored(true, false).transformed(quarter);
  case 8:
    return stored.transformed(QTransform().rotate(270));
  default:
    return stored;
  }
}

} // namespace parvello
