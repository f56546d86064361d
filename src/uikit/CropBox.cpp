#include "uikit/CropBox.h"

#include "pixels/CentredCrop.h"

#include <QtMath>
#include <algorithm>

namespace parvello {

CropBox::CropBox(const QSize &imageSize, const QSize &ratio)
    : imageSize_(imageSize), ratio_(ratio) {
  if (ratio_.isEmpty() || imageSize_.isEmpty()) {
    ratio_ = ratio_.isEmpty() ? QSize(3, 4) : ratio_;
    return;
  }
  const QRect start = CentredCrop::largest(imageSize_, ratio_);
  origin_ = start.topLeft();
  size_ = start.size();
}

void CropBox::moveBy(const QPointF &deltaPx) {
  if (!isValid())
    return;
  const QSize size = rect().size();
  origin_.setX(std::clamp(origin_.x() + qRound(deltaPx.x()), 0, imageSize_.width() - size.width()));
  origin_.setY(
      std::clamp(origin_.y() + qRound(deltaPx.y()), 0, imageSize_.height() - size.height()));
}

void CropBox::dragCorner(Corner corner, const QPointF &pointPx, int minimumUnits) {
  if (!isValid())
    return;
  const QRect box = rect();
  const bool left = corner == TopLeft || corner == BottomLeft;
  const bool top = corner == TopLeft || corner == TopRight;
  // The fixed corner, as a pixel edge position.
  const QPoint anchor(left ? box.x() + box.width() : box.x(),
                      top ? box.y() + box.height() : box.y());
  // Distances from the anchor towards the moving corner.
  const qreal dx = left ? anchor.x() - pointPx.x() : pointPx.x() - anchor.x();
  const qreal dy = top ? anchor.y() - pointPx.y() : pointPx.y() - anchor.y();
  const qreal a = ratio_.width();
  const qreal b = ratio_.height();
  const int wanted = qRound((dx * a + dy * b) / (a * a + b * b));
  // Room from the anchor to the picture's edges, in units.
  const int roomX = (left ? anchor.x() : imageSize_.width() - anchor.x()) / ratio_.width();
  const int roomY = (top ? anchor.y() : imageSize_.height() - anchor.y()) / ratio_.height();
  const int most = std::min(roomX, roomY);
  const int units = std::clamp(wanted, std::min(std::max(1, minimumUnits), most), most);
  size_ = QSize(units * ratio_.width(), units * ratio_.height());
  origin_ = QPoint(left ? anchor.x() - size_.width() : anchor.x(),
                   top ? anchor.y() - size_.height() : anchor.y());
}

} // namespace parvello
