/*
 * Plays a local video file through a QMediaPlayer into a QVideoSink, and the sink's frames are
 * passed on as this source's frames. While the source is running, playback restarts when the media
 * ends. start() sets the file the first time and arms a one-shot timer; if no valid frame has
 * reached the sink when the timer fires, playback stops and failed is emitted. A player error also
 * stops the source and emits failed. stop() and the destructor clear running_ first, so the timer
 * and any queued restart then do nothing.
 */
#include "camera/VideoFileSource.h"

#include <QFileInfo>
#include <QUrl>

namespace parvello {

VideoFileSource::VideoFileSource(const QString &path, QObject *parent)
    : FrameSource(parent), path_(path) {
  player_.setVideoSink(&sink_);
  deliverFramesOf(sink_);
  connect(
      &sink_, &QVideoSink::videoFrameChanged, this,
      [this](const QVideoFrame &frame) {
        // Runs on whatever thread delivers the frame (direct connection), which is why
        // showedFrame_ is atomic. It is never cleared, so a later start() after the first picture
        // does not arm the timer again.
        if (frame.isValid())
          showedFrame_ = true;
      },
      Qt::DirectConnection);
  firstFrameTimer_.setSingleShot(true);
  firstFrameTimer_.setInterval(kFirstFrameTimeoutMs);
  connect(&firstFrameTimer_, &QTimer::timeout, this, [this] {
    if (showedFrame_ || !running_)
      return;
    running_ = false;
    player_.stop();
    Q_EMIT failed(tr("Can't play %1: it shows no picture.").arg(description()));
  });
  connect(&player_, &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) {
            if (status != QMediaPlayer::EndOfMedia || !running_)
              return;
            // Loop from the start; rewinding alone does not restart every
            // backend, a stop does.
            QMetaObject::invokeMethod(
                this,
                [this] {
                  // Checked again because stop() may have run between the end-of-media signal and
                  // this queued call.
                  if (!running_)
                    return;
                  player_.stop();
                  player_.play();
                },
                Qt::QueuedConnection);
          });
  connect(&player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString &message) {
            running_ = false;
            firstFrameTimer_.stop();
            Q_EMIT failed(tr("Can't play %1: %2").arg(description(), message));
          });
}

VideoFileSource::~VideoFileSource() {
  running_ = false;
  player_.stop();
  player_.setVideoSink(nullptr);
}

void VideoFileSource::start() {
  if (running_)
    return;
  running_ = true;
  if (!showedFrame_)
    firstFrameTimer_.start();
  // The source is set only once; later starts replay the same file from where the player is.
  if (player_.source().isEmpty())
    player_.setSource(QUrl::fromLocalFile(path_));
  player_.play();
}

void VideoFileSource::stop() {
  running_ = false;
  firstFrameTimer_.stop();
  player_.stop();
}

QString VideoFileSource::description() const {
  return QFileInfo(path_).fileName();
}

} // namespace parvello
