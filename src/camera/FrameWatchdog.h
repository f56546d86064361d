#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace parvello {

class StillCamera;

// Restarts a live camera's source when no frame has come from it for
// kStallMs while the preview is on show. A camera backend can stop
// delivering without a word (a device that went idle, a player stuck at the
// end of a loop); the user sees a frozen picture, and a capture would wait
// for a frame that never comes.
class FrameWatchdog : public QObject {
  Q_OBJECT
public:
  static constexpr int kStallMs = 2000;
  static constexpr int kCheckMs = 250;

  // Watches `camera` while `onShow` says the preview can be seen.
  FrameWatchdog(StillCamera *camera, std::function<bool()> onShow, QObject *parent = nullptr);

  // How many times the source was restarted.
  int restarts() const { return restarts_; }

private:
  void check();

  StillCamera *camera_;
  std::function<bool()> onShow_;
  QTimer timer_;
  // Since the last frame came, or since the preview came on show.
  QElapsedTimer quiet_;
  quint64 lastFrames_ = 0;
  bool wasOnShow_ = false;
  int restarts_ = 0;
};

} // namespace parvello
