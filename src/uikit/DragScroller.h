#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <functional>

class QAbstractScrollArea;
class QMouseEvent;
class QScrollBar;
class QVariantAnimation;

namespace parvello {

// Finger scrolling for a scroll area that scrolls one way: a press that moves
// past the drag distance drags the content, and a quick release lets it glide
// on and slow down. A press that does not move stays a tap.
class DragScroller : public QObject {
  Q_OBJECT
public:
  using Direction = std::function<Qt::Orientation()>;
  DragScroller(QAbstractScrollArea *area, Direction direction, QObject *parent = nullptr);

  void press(const QMouseEvent *event);
  // True once the gesture has become a drag (the content follows it).
  bool move(const QMouseEvent *event);
  // True when the gesture was a drag rather than a tap.
  bool release(const QMouseEvent *event);

  bool isDragging() const { return dragging_; }
  bool isGliding() const;
  void stopGliding();

  // How long a glide lasts; its length is the release speed times kGlideReachMs.
  static constexpr int kGlideMs = 700;
  static constexpr qreal kGlideReachMs = 250;

private:
  QScrollBar *bar() const;
  qreal along(const QPointF &p) const;
  void glide(qreal velocity);

  QAbstractScrollArea *area_;
  Direction direction_;
  QVariantAnimation *glide_;
  bool pressed_ = false;
  bool dragging_ = false;
  qreal pressPos_ = 0;
  int pressValue_ = 0;
  // The last two samples of the drag, for the release speed.
  qreal lastPos_ = 0;
  quint64 lastTime_ = 0;
  qreal velocity_ = 0; // points per millisecond
};

} // namespace parvello
