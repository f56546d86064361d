#pragma once

#include <QRect>
#include <QSize>

namespace parvello {

// The largest part of a picture with a given side ratio, centred, in whole
// pixels: the picture's full width or full height, the other side rounded
// to the nearest pixel. The camera's frames, the cropper's first box and a
// photo handed to the editor from the command line all take this part.
class CentredCrop {
public:
  // Width : height = ratio.width() : ratio.height(); empty for an empty
  // ratio or a picture smaller than the ratio itself (2 x 10 for 3 : 4).
  static QRect largest(const QSize &picturePx, const QSize &ratio);
  // The portrait 3 : 4 part.
  static QRect portrait(const QSize &picturePx) { return largest(picturePx, {3, 4}); }
};

} // namespace parvello
