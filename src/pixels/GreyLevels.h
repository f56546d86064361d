#pragma once

#include <QImage>
#include <opencv2/core.hpp>

namespace parvello {

// The grey level of each pixel of a 32-bit picture as a luma,
// (77 R + 150 G + 29 B + 128) / 256 rounded down: exact for grey pixels.
// The same bytes on the vector and the scalar paths; parallel over rows.
class GreyLevels {
public:
  // Fills `grey` (CV_8UC1 of the picture's size, allocated by the caller).
  static void run(const QImage &picture, cv::Mat &grey);
};

} // namespace parvello
