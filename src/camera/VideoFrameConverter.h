#pragma once

#include <QImage>

class QVideoFrame;

namespace parvello {

// Turns a frame as a media backend delivers it (packed RGB, planar, semi-planar
// or packed YUV in the frame's own matrix and range, or JPEG) into a picture,
// upright as the frame asks.
class VideoFrameConverter {
public:
  // Premultiplied ARGB32, or a null QImage for an empty or unreadable frame.
  static QImage toImage(const QVideoFrame &frame);
};

} // namespace parvello
