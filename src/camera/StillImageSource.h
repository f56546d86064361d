#pragma once

#include "camera/FrameSource.h"

#include <QImage>
#include <QTimer>

namespace parvello {

// A still picture delivered over and over at a camera's frame rate, so the
// chain treats it exactly like live video.
class StillImageSource : public FrameSource {
  Q_OBJECT
public:
  static constexpr int kFramesPerSecond = 30;

  StillImageSource(const QImage &picture, const QString &description, QObject *parent = nullptr);

  void start() override;
  void stop() override;
  QString description() const override { return description_; }

private:
  QImage picture_;
  QString description_;
  QTimer timer_;
};

} // namespace parvello
