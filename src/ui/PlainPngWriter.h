#pragma once

#include "pixels/Image.h"

class QIODevice;

namespace parvello {

// PNG files that read back quickly: stored without compression and without
// row filters, so reading one is little more than copying its bytes: for
// pictures read often that barely compress (photos, colour tables) or are
// small. Opaque pictures take three bytes a pixel, others four (straight
// alpha, as PNG keeps it).
class PlainPngWriter {
public:
  // Writes `picture` to `device` (open for writing); false when it cannot.
  static bool write(const Image &picture, QIODevice &device);
};

} // namespace parvello
