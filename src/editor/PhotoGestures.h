#pragma once

#include <QObject>
#include <QPointF>

class QGestureEvent;
class QGraphicsView;
class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;

namespace parvello {

class CanvasImageView;

// Moving, zooming and turning the photo inside the canvas, all at once. With
// a mouse a drag on the photo moves it, the wheel zooms it and Shift+wheel
// (or Ctrl+wheel) turns it; a touchpad's pinch and rotate gestures and a
// touch screen's two-finger pinch (which moves, zooms and turns together) do
// the same. Every step moves the photo's centre or changes its transform by
// that step's own amount, so the steps accumulate and the kinds combine
// freely. A press on a sticker belongs to the sticker.
class PhotoGestures : public QObject {
  Q_OBJECT
public:
  PhotoGestures(QGraphicsView &canvas, CanvasImageView &photo, QObject *parent);

  // The three steps: centre moved by `translation` (canvas points), the
  // transform scaled by `scale` and turned by `radians` in its own frame.
  void pan(const QPointF &translation);
  void pinch(qreal scale);
  void rotate(qreal radians);

  // A wheel notch (120 units) zooms by this factor or turns by this angle.
  static constexpr qreal kZoomPerNotch = 1.2;
  static constexpr qreal kDegreesPerNotch = 15;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool press(QMouseEvent *event);
  bool move(QMouseEvent *event);
  bool wheel(QWheelEvent *event);
  bool nativeGesture(QNativeGestureEvent *event);
  bool gesture(QGestureEvent *event);
  bool onSticker(const QPoint &viewportPoint) const;

  QGraphicsView &canvas_;
  CanvasImageView &photo_;
  bool dragging_ = false;
  QPointF last_; // scene position of the drag's previous step
};

} // namespace parvello
