#include "camera/VideoFileSource.h"

#include <QFileInfo>
#include <QUrl>

namespace parvello {

VideoFileSource::VideoFileSource(const QString &path, QObject *parent)
    : FrameSource(parent), path_(path) {
  player_.setVideoSink(&sink_);
  deliverFramesOf(sink_);
  connect(&player_, &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) {
            if (status != QMediaPlayer::EndOfMedia || !running_)
              return;
            // Loop from the start; rewinding alone does not restart every
            // backend, a stop does.
            QMetaObject::invokeMethod(
                this,
                [this] {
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
  if (player_.source().isEmpty())
    player_.setSource(QUrl::fromLocalFile(path_));
  player_.play();
}

void VideoFileSource::stop() {
  running_ = false;
  player_.stop();
}

QString VideoFileSource::description() const {
  return QFileInfo(path_).fileName();
}

} // namespace parvello
