/*
 * Keeps a crop rectangle of a fixed ratio inside a picture as it is moved, dragged by a corner or
 * resized about a point. Each edit starts from the current box and ends with a box inside the
 * picture or the given bounds. An invalid box (empty size) ignores every edit.
 */
#include "uikit/CropBox.h"

#include "pixels/CentredCrop.h"

#include <QtMath>
#include <algorithm>

namespace parvello {

CropBox::CropBox(const QSize &imageSize, const QSize &ratio)
    : imageSize_(imageSize), ratio_(ratio) {
  // An empty picture or ratio leaves the box empty and so invalid; an empty ratio becomes 3 : 4.
  if (ratio_.isEmpty() || imageSize_.isEmpty()) {
    ratio_ = ratio_.isEmpty() ? QSize(3, 4) : ratio_;
    return;
  }
  const QRect start = CentredCrop::largest(imageSize_, ratio_);
  origin_ = start.topLeft();
  size_ = start.size();
}

QRect CropBox::boundsOrPicture(const QRect &bounds) const {
  const QRect picture(QPoint(0, 0), imageSize_);
  // Bounds reaching outside the picture are cut to it.
  return bounds.isEmpty() ? picture : bounds & picture;
}

void CropBox::moveBy(const QPointF &deltaPx, const QRect &bounds) {
  if (!isValid())
    return;
  const QRect within = boundsOrPicture(bounds);
  const QSize size = rect().size();
  // A box larger than the bounds keeps its place on that axis.
  const auto clampAxis = [](int at, int low, int high, int current) {
    return low <= high ? std::clamp(at, low, high) : current;
  };
  // The upper limit is the last origin that keeps the box's far edge inside the bounds: bounds 100
  // wide and a box 30 wide allow origins up to left + 70.
  origin_.setX(clampAxis(origin_.x() + qRound(deltaPx.x()), within.left(),
                         within.left() + within.width() - size.width(), origin_.x()));
  origin_.setY(clampAxis(origin_.y() + qRound(deltaPx.y()), within.top(),
                         within.top() + within.height() - size.height(), origin_.y()));
}

void CropBox::dragCorner(Corner corner, const QPointF &pointPx, int minimumUnits,
                         const QRect &bounds) {
  if (!isValid())
    return;
  const QRect within = boundsOrPicture(bounds);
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
  // Projects the drag onto the box's diagonal, measured in ratio units: for 3 : 4, dx = 30 and dy
  // = 40 give (90 + 160) / 25 = 10 units, a 30 × 40 box.
  const int wanted = qRound((dx * a + dy * b) / (a * a + b * b));
  // Room from the anchor to the edges of the bounds, in units.
  const int roomX =
      (left ? anchor.x() - within.left() : within.left() + within.width() - anchor.x()) /
      ratio_.width();
  const int roomY =
      (top ? anchor.y() - within.top() : within.top() + within.height() - anchor.y()) /
      ratio_.height();
  // Integer division rounds the room down to whole units; one unit is kept even when none fits.
  const int most = std::max(1, std::min(roomX, roomY));
  // The minimum is capped by what fits, so a large minimumUnits cannot push the box past the
  // bounds.
  const int units = std::clamp(wanted, std::min(std::max(1, minimumUnits), most), most);
  size_ = QSize(units * ratio_.width(), units * ratio_.height());
  // Rebuilt from the anchor so the opposite corner stays exactly where it was.
  origin_ = QPoint(left ? anchor.x() - size_.width() : anchor.x(),
                   top ? anchor.y() - size_.height() : anchor.y());
}

int CropBox::maximumUnits() const {
  if (ratio_.isEmpty())
    return 0;
  return std::min(imageSize_.width() / ratio_.width(), imageSize_.height() / ratio_.height());
}

void CropBox::resizeAbout(int units, const QPointF &centrePx) {
  if (!isValid())
    return;
  // Clamped to between one unit and what fits in the whole picture.
  const int fitting = std::clamp(units, 1, std::max(1, maximumUnits()));
  size_ = QSize(fitting * ratio_.width(), fitting * ratio_.height());
  const QSize size = size_;
  // The origin is clamped so the box stays inside the picture even when centrePx is near an edge.
  origin_ = QPoint(
      std::clamp(qRound(centrePx.x() - size.width() / 2.0), 0, imageSize_.width() - size.width()),
      std::clamp(qRound(centrePx.y() - size.height() / 2.0), 0,
                 imageSize_.height() - size.height()));
}

} // namespace parvello
