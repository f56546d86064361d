#pragma once

#include "pixels/Image.h"

#include <QSize>

namespace parvello {

// What the live chain works on, from whatever a source delivers: the largest
// centred 3:4 portrait part of the picture (CentredCrop::portrait), reduced to
// at most the size a phone's 640 x 480 preset gives upright (480 x 640),
// mirrored for a front-facing camera; a capture takes the same part at its
// full size. One pixel per point.
class PortraitCrop {
public:
  static constexpr QSize kMaxSizePx{480, 640};

  // The size the frame gets: the crop, reduced to fit kMaxSizePx.
  static QSize outputSize(const QSize &sizePx);
  // Null for a null picture.
  static Image apply(const QImage &picture, bool mirrored);
  // The same part without the reduction.
  static Image full(const QImage &picture, bool mirrored);

private:
  static Image cut(const QImage &picture, bool mirrored, bool reduce);
};

} // namespace parvello
