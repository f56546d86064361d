#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace parvello {

// The drawing properties a phone view's layer has beyond its content: rounded
// corners, a border drawn over the content, and clipping of the content to the
// rounded shape.
struct LayerStyle {
  qreal cornerRadius = 0;
  qreal borderWidth = 0;
  QColor borderColor = Qt::black;
  bool masksToBounds = false;

  // The shape of a view with this style in `bounds`.
  QPainterPath shape(const QRectF &bounds) const;
  // Draws the border inside `bounds` (the border lies over the content).
  void paintBorder(QPainter &painter, const QRectF &bounds) const;

  bool operator==(const LayerStyle &) const = default;
};

} // namespace parvello
