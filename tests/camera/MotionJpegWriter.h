#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace parvello::test {

// Writes pictures as a Motion-JPEG AVI file, a video any decoder plays: the
// tests' own small videos, made in code.
class MotionJpegWriter {
public:
  // All frames must have the size of the first. False when nothing could be
  // written.
  static bool write(const QString &path, const QList<QImage> &frames, int framesPerSecond);
};

} // namespace parvello::test
