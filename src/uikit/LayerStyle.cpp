#include "uikit/LayerStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace parvello {

QPainterPath LayerStyle::shape(const QRectF &bounds) const {
  QPainterPath path;
  if (cornerRadius > 0)
    path.addRoundedRect(bounds, cornerRadius, cornerRadius);
  else
    path.addRect(bounds);
  return path;
}

void LayerStyle::paintBorder(QPainter &painter, const QRectF &bounds) const {
  if (borderWidth <= 0 || borderColor.alpha() == 0)
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The stroke is centred on its path, so inset by half the width to keep the
  // whole border inside the bounds, as a layer border is.
  const qreal half = borderWidth / 2;
  const QRectF inner = bounds.adjusted(half, half, -half, -half);
  const qreal radius = qMax<qreal>(0, cornerRadius - half);
  painter.setPen(QPen(borderColor, borderWidth));
  painter.setBrush(Qt::NoBrush);
  if (radius > 0)
    painter.drawRoundedRect(inner, radius, radius);
  else
    painter.drawRect(inner);
  painter.restore();
}

} // namespace parvello
