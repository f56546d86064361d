#pragma once

#include "pixels/Image.h"
#include "uikit/PhoneStyle.h"

#include <QColor>
#include <QWidget>

namespace parvello {

// A horizontal slider over a real range, drawn like a phone slider: a thin
// track filled in the tint colour up to the thumb, and a thumb that can be an
// image (one for rest, one while dragged). Dragging or tapping the track moves
// the thumb; programmatic changes report nothing.
class Slider : public QWidget {
  Q_OBJECT
public:
  enum class State { Normal, Highlighted };

  explicit Slider(QWidget *parent = nullptr);

  double value() const { return value_; }
  // Sets the value, clamped to the range.
  void setValue(double value);
  double minimumValue() const { return minimum_; }
  double maximumValue() const { return maximum_; }
  void setMinimumValue(double minimum);
  void setMaximumValue(double maximum);
  void setRange(double minimum, double maximum);

  // When on (the default) valueChanged is reported during a drag; when off
  // only once, on release.
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool continuous) { continuous_ = continuous; }

  void setThumbImage(const Image &image, State state);
  Image thumbImage(State state) const;
  bool isHighlighted() const { return dragging_; }

  QColor minimumTrackTintColor() const { return minimumTint_; }
  void setMinimumTrackTintColor(const QColor &color);
  QColor maximumTrackTintColor() const { return maximumTint_; }
  void setMaximumTrackTintColor(const QColor &color);

  // Centre of the thumb for the current value, in widget coordinates.
  QPointF thumbCentre() const;
  // The value a touch at horizontal position `x` stands for.
  double valueAt(qreal x) const;

  QSize sizeHint() const override;

Q_SIGNALS:
  void valueChanged(double value);
  void touchDown();
  void touchUp();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QSizeF thumbSize() const;
  qreal trackStart() const;
  qreal trackLength() const;
  void moveTo(qreal x);

  double value_ = 0.5;
  double minimum_ = 0;
  double maximum_ = 1;
  bool continuous_ = true;
  bool dragging_ = false;
  bool changedDuringDrag_ = false;
  qreal grabOffset_ = 0;
  Image thumbNormal_;
  Image thumbHighlighted_;
  QColor minimumTint_ = phone::accent();
  QColor maximumTint_ = phone::track();
};

} // namespace parvello
