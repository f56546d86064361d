#pragma once

#include "camera/FrameWorker.h"

#include <QCamera>
#include <QObject>
#include <QVideoSink>
#include <functional>

namespace parvello {

// Where the live camera's frames come from: a camera device, a video file or
// a still picture. It delivers frames, on whatever thread its backend uses, to
// the one receiver the still camera sets; it says whether it faces the user
// (and so is mirrored) and whether there is another camera to switch to, and
// drives the torch where there is one.
class FrameSource : public QObject {
  Q_OBJECT
public:
  using Receiver = std::function<void(FrameWorker::Frame frame)>;
  // Told, on the main thread, the still picture or why there is none.
  using StillReceiver = std::function<void(const QImage &still, const QString &error)>;

  // Set once, before start().
  void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

  virtual void start() = 0;
  virtual void stop() = 0;
  // What the source shows, for messages ("FaceTime HD Camera", "clip.mp4").
  virtual QString description() const = 0;

  virtual bool isFrontFacing() const { return false; }
  virtual bool canSwitchCamera() const { return false; }
  // Moves between the front- and back-facing cameras; nothing when there is
  // no other camera.
  virtual void switchCamera() {}
  // Off, on or automatic; nothing without a torch.
  virtual void setTorchMode(QCamera::TorchMode mode) { Q_UNUSED(mode); }
  // Takes a still picture at the highest resolution the source offers and
  // hands it to `done`. False when the source takes no stills of its own:
  // its frames come at their full size already (a file), so the newest one
  // serves.
  virtual bool captureStill(StillReceiver done) {
    Q_UNUSED(done);
    return false;
  }

Q_SIGNALS:
  // The source stopped for good (a camera that failed, an unreadable file).
  void failed(const QString &message);

protected:
  explicit FrameSource(QObject *parent = nullptr) : QObject(parent) {}
  void deliver(FrameWorker::Frame frame) const {
    if (receiver_)
      receiver_(std::move(frame));
  }
  // Hands every valid frame of `sink` on from the thread the backend shows
  // it on: the chain has its own thread, so no hop through the main thread.
  void deliverFramesOf(QVideoSink &sink) {
    connect(
        &sink, &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame &frame) {
          if (frame.isValid())
            deliver(frame);
        },
        Qt::DirectConnection);
  }

private:
  Receiver receiver_;
};

} // namespace parvello
