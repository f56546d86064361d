#pragma once

#include <QImage>

class QIODevice;

namespace parvello {

// Reads a PNG of 16 bits per channel straight into 8 bits per channel, so a
// picture takes 4 bytes per pixel in memory however deep the file is (Qt's
// own reader would hold 8).
class Png16Reader {
public:
  // The picture in `device` (RGBA8888 with alpha, RGBX8888 without), or a null
  // image when the data is damaged or the picture is larger than maxPixels.
  static QImage read(QIODevice &device, qint64 maxPixels);
};

} // namespace parvello
