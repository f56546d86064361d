#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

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

  // A box of at least one pixel fits: the picture can be cropped. The app's
  // cropper and the command line refuse the same pictures, saying so.
  bool isValid() const { return !size_.isEmpty(); }
  static inline const QString kTooSmallMessage =
      QStringLiteral("This photo is too small or too narrow to crop");
  QRect rect() const { return {origin_, size_}; }
  // The box's size in whole ratio units (rounded down).
  int units() const { return ratio_.isEmpty() ? 0 : size_.width() / ratio_.width(); }
  // The largest number of whole units that fits in the picture.
  int maximumUnits() const;
  QSize imageSize() const { return imageSize_; }
  QSize ratio() const { return ratio_; }

  // Moves the box by `deltaPx`, stopping at the edges of `bounds` (a part of
  // the picture holding the box; the whole picture when empty).
  void moveBy(const QPointF &deltaPx, const QRect &bounds = {});
  // Moves `corner` towards `pointPx` while the opposite corner stays put: the
  // corner lands on the point of the box's diagonal nearest to `pointPx`,
  // at least `minimumUnits` and at most what fits in `bounds`.
  void dragCorner(Corner corner, const QPointF &pointPx, int minimumUnits = 1,
                  const QRect &bounds = {});
  // Makes the box `units` large, centred as near `centrePx` as the picture
  // allows.
  void resizeAbout(int units, const QPointF &centrePx);

  bool operator==(const CropBox &other) const = default;

private:
  QRect boundsOrPicture(const QRect &bounds) const;

  QSize imageSize_;
  QSize ratio_{3, 4};
  QPoint origin_;
  QSize size_{0, 0};
};

} // namespace parvello
