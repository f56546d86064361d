/*
 * Keeps a value inside a minimum–maximum range and maps it linearly onto a track inset by half the
 * thumb's width. Presses, moves and releases turn x positions into values through `valueAt` and
 * `moveTo`. `valueChanged` is emitted only for user drags: during the drag when continuous, else
 * once on release if the value moved. `setValue` and the range setters only clamp and repaint.
 */
#include "uikit/Slider.h"

#include <QMouseEvent>
#include <QPainter>

namespace parvello {

namespace {
// The side of the drawn circle thumb used when no thumb image is set, also used for layout.
constexpr qreal kDefaultThumb = 28;
constexpr qreal kTrackHeight = 3;
} // namespace

Slider::Slider(QWidget *parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

// Clamps first, and an unchanged value skips the repaint.
void Slider::setValue(double value) {
  value = std::clamp(value, minimum_, maximum_);
  if (value_ == value)
    return;
  value_ = value;
  update();
}

// Raises the maximum when needed, e.g. range 0..1 with minimum 2 becomes 2..2.
void Slider::setMinimumValue(double minimum) {
  setRange(minimum, std::max(minimum, maximum_));
}

// Lowers the minimum when needed, so the range never inverts.
void Slider::setMaximumValue(double maximum) {
  setRange(std::min(minimum_, maximum), maximum);
}

void Slider::setRange(double minimum, double maximum) {
  minimum_ = minimum;
  // A maximum below the minimum collapses the range to the minimum, and the value is clamped into
  // the new range.
  maximum_ = std::max(minimum, maximum);
  value_ = std::clamp(value_, minimum_, maximum_);
  update();
}

void Slider::setThumbImage(const Image &image, State state) {
  (state == State::Normal ? thumbNormal_ : thumbHighlighted_) = image;
  update();
}

Image Slider::thumbImage(State state) const {
  return state == State::Normal ? thumbNormal_ : thumbHighlighted_;
}

void Slider::setMinimumTrackTintColor(const QColor &color) {
  minimumTint_ = color;
  update();
}

void Slider::setMaximumTrackTintColor(const QColor &color) {
  maximumTint_ = color;
  update();
}

QSizeF Slider::thumbSize() const {
  // Uses the normal image, falling back to the highlighted one, then to the default circle.
  const Image &thumb = thumbNormal_.isNull() ? thumbHighlighted_ : thumbNormal_;
  if (thumb.isNull())
    return {kDefaultThumb, kDefaultThumb};
  return thumb.sizePt();
}

qreal Slider::trackStart() const {
  // The track starts half a thumb in, so the thumb is fully visible at both ends.
  return thumbSize().width() / 2;
}

qreal Slider::trackLength() const {
  // For example, width 200 and a 28-point thumb give a track from 14 of length 172.
  return std::max<qreal>(0, width() - thumbSize().width());
}

QPointF Slider::thumbCentre() const {
  const double span = maximum_ - minimum_;
  // An empty range puts the thumb at the track's start.
  const qreal fraction = span > 0 ? (value_ - minimum_) / span : 0;
  return {trackStart() + fraction * trackLength(), height() / 2.0};
}

double Slider::valueAt(qreal x) const {
  const qreal length = trackLength();
  // Positions are clamped to the track. With the example above and range 0..1, x 100 gives (100 −
  // 14) / 172 = 0.5.
  const qreal fraction = length > 0 ? std::clamp((x - trackStart()) / length, 0.0, 1.0) : 0;
  return minimum_ + fraction * (maximum_ - minimum_);
}

QSize Slider::sizeHint() const {
  // The height hint is at least 31 points, or the thumb's height if that is taller.
  return QSize(200, std::max(31, qCeil(thumbSize().height())));
}

// Subtracts the grab offset, and only a real change of value marks the drag as changed or emits.
void Slider::moveTo(qreal x) {
  const double before = value_;
  setValue(valueAt(x - grabOffset_));
  if (value_ == before)
    return;
  changedDuringDrag_ = true;
  if (continuous_)
    Q_EMIT valueChanged(value_);
}

void Slider::mousePressEvent(QMouseEvent *event) {
  // Presses from other buttons, or on a disabled slider, go to the base class.
  if (event->button() != Qt::LeftButton || !isEnabled())
    return QWidget::mousePressEvent(event);
  dragging_ = true;
  changedDuringDrag_ = false;
  const qreal x = event->position().x();
  const QPointF centre = thumbCentre();
  // Grabbing the thumb keeps it under the finger; a tap beside it on the
  // track jumps the thumb there.
  grabOffset_ = std::abs(x - centre.x()) <= thumbSize().width() / 2 ? x - centre.x() : 0;
  Q_EMIT touchDown();
  moveTo(x);
  update();
}

void Slider::mouseMoveEvent(QMouseEvent *event) {
  if (dragging_)
    moveTo(event->position().x());
}

void Slider::mouseReleaseEvent(QMouseEvent *event) {
  // Releases without a drag, or from another button, go to the base class.
  if (!dragging_ || event->button() != Qt::LeftButton)
    return QWidget::mouseReleaseEvent(event);
  // The release position is applied before the drag ends.
  moveTo(event->position().x());
  dragging_ = false;
  // Non-continuous sliders report once, and only if the drag moved the value.
  if (!continuous_ && changedDuringDrag_)
    Q_EMIT valueChanged(value_);
  Q_EMIT touchUp();
  update();
}

void Slider::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  if (!isEnabled())
    painter.setOpacity(0.5);
  const QPointF centre = thumbCentre();
  const qreal top = height() / 2.0 - kTrackHeight / 2;
  const qreal start = trackStart();
  const qreal end = start + trackLength();
  painter.setPen(Qt::NoPen);
  painter.setBrush(maximumTint_);
  // The whole track is drawn in the maximum tint, then the minimum tint is drawn over it up to the
  // thumb's centre.
  painter.drawRoundedRect(QRectF(start, top, end - start, kTrackHeight), 1.5, 1.5);
  painter.setBrush(minimumTint_);
  painter.drawRoundedRect(QRectF(start, top, centre.x() - start, kTrackHeight), 1.5, 1.5);

  // While dragging, the highlighted image is used if one is set. Otherwise the normal image is
  // used, and the highlighted one only stands in when no normal image exists.
  Image thumb = dragging_ && !thumbHighlighted_.isNull() ? thumbHighlighted_ : thumbNormal_;
  if (thumb.isNull() && !thumbHighlighted_.isNull())
    thumb = thumbHighlighted_;
  if (!thumb.isNull()) {
    const QSizeF size = thumb.sizePt();
    painter.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size),
                      thumb.qimage());
    return;
  }
  // Without any image, a white circle is drawn with a faint outline, turning grey while dragged.
  painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
  painter.setBrush(dragging_ ? QColor(235, 235, 235) : Qt::white);
  painter.drawEllipse(centre, kDefaultThumb / 2, kDefaultThumb / 2);
}

} // namespace parvello
