#pragma once

#include "camera/FrameSource.h"

#include <QMediaPlayer>
#include <QTimer>
#include <QVideoSink>

#include <atomic>

namespace parvello {

// A video file played in a loop, without sound, decoded by Qt Multimedia; its
// frames go to the chain as a camera's would. A file that shows no picture
// within kFirstFrameTimeoutMs of starting (sound only, a stream the decoder
// cannot make sense of without saying so) fails with a message.
class VideoFileSource : public FrameSource {
  Q_OBJECT
public:
  static constexpr int kFirstFrameTimeoutMs = 5000;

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
  QTimer firstFrameTimer_;
  std::atomic<bool> showedFrame_{false}; // set on the backend's thread
};

} // namespace parvello
