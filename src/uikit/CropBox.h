#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

namespace parvello {

// The region a crop keeps: a rectangle of whole pixels with a fixed ratio
// (width : height = ratio.width() : ratio.height(), e.g. 3 : 4), always
// inside the picture. It starts as the largest centred part of the ratio
// (CentredCrop, the nearest whole pixels); once a corner is dragged its size
// is a whole number of ratio units, so the kept region has the ratio exactly.
class CropBox {
public:
  enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };

  CropBox() = default;
  // The largest box of the ratio, centred in a picture of `imageSize`.
  CropBox(const QSize &imageSize, const QSize &ratio);

  bool isValid() const { return !size_.isEmpty(); }
  QRect rect() const { return {origin_, size_}; }
  QSize imageSize() const { return imageSize_; }
  QSize ratio() const { return ratio_; }

  // Moves the box by `deltaPx`, stopping at the picture's edges.
  void moveBy(const QPointF &deltaPx);
  // Moves `corner` towards `pointPx` while the opposite corner stays put: the
  // corner lands on the point of the box's diagonal nearest to `pointPx`,
  // at least `minimumUnits` and at most what fits in the picture.
  void dragCorner(Corner corner, const QPointF &pointPx, int minimumUnits = 1);

  bool operator==(const CropBox &other) const = default;

private:
  QSize imageSize_;
  QSize ratio_{3, 4};
  QPoint origin_;
  QSize size_{0, 0};
};

} // namespace parvello
