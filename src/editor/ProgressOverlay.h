#pragma once

#include <QWidget>

class QTimer;

namespace parvello {

// A "please wait" overlay over the whole screen: a black mask that dims it
// and swallows every touch and key, a turning spinner and a status line.
// It can block input at once and appear only after a short delay, so that
// quick work shows nothing while slow work shows the overlay.
class ProgressOverlay : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTurnMs = 16;
  static constexpr int kMaskAlpha = 140;

  explicit ProgressOverlay(QWidget *screen);
  // The screen's overlay, made on first use: every tool shares one.
  static ProgressOverlay *of(QWidget *screen);

  // Blocks input over the screen now; the mask, spinner and status appear
  // after `appearAfterMs`.
  void showStatus(const QString &status, int appearAfterMs = 0);
  void dismiss();

  // The overlay blocks input (it may not be drawn yet).
  bool isShowing() const { return isVisible(); }
  // The mask, spinner and status are drawn.
  bool isDrawn() const { return drawn_; }
  QString status() const { return status_; }
  // The spinner's angle in degrees; it keeps turning while drawn.
  int spinnerAngle() const { return angle_; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void appear();

  QTimer *appear_;
  QTimer *turn_;
  QString status_;
  bool drawn_ = false;
  int angle_ = 0;
};

} // namespace parvello
