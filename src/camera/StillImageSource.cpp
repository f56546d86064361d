/*
 * Delivers the same picture at once on start, then every 33 ms (1000 / 30, rounded down) from a
 * precise timer until stopped.
 */
#include "camera/StillImageSource.h"

namespace parvello {

StillImageSource::StillImageSource(const QImage &picture, const QString &description,
                                   QObject *parent)
    : FrameSource(parent), picture_(picture), description_(description) {
  timer_.setInterval(1000 / kFramesPerSecond);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { deliver(picture_); });
}

void StillImageSource::start() {
  // A second start while running delivers no extra frame.
  if (timer_.isActive())
    return;
  deliver(picture_);
  timer_.start();
}

void StillImageSource::stop() {
  timer_.stop();
}

} // namespace parvello
