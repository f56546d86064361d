#pragma once

#include "camera/FrameSource.h"

#include <QMediaPlayer>
#include <QVideoSink>

namespace parvello {

// A video file played in a loop, without sound, decoded by Qt Multimedia; its
// frames go to the chain as a camera's would.
class VideoFileSource : public FrameSource {
  Q_OBJECT
public:
  explicit VideoFileSource(const QString &path, QObject *parent = nullptr);
  ~VideoFileSource() override;

  void start() override;
  void stop() override;
  QString description() const override;

private:
  QString path_;
  // The sink outlives the player that feeds it.
  QVideoSink sink_;
  QMediaPlayer player_;
  bool running_ = false;
};

} // namespace parvello
