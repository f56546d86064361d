#pragma once

#include <QObject>

class QAbstractScrollArea;
class QGraphicsOpacityEffect;

namespace parvello {

// The hint that a sideways list goes on past an edge: its content fades out
// towards each edge beyond which there is more to scroll to, and only there.
class EdgeFade : public QObject {
  Q_OBJECT
public:
  // Fades `area`'s viewport, following its horizontal scroll bar and size.
  explicit EdgeFade(QAbstractScrollArea *area);

  bool fadesLeft() const { return left_; }
  bool fadesRight() const { return right_; }

  static constexpr int kWidthPt = 28;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void update();

  QAbstractScrollArea *area_;
  QGraphicsOpacityEffect *effect_;
  bool left_ = false;
  bool right_ = false;
};

} // namespace parvello
