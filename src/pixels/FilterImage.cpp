/*
 * Copies a rectangle of the filter plane, row by row, into a new pooled buffer, leaving the parts
 * outside the extent transparent; a rectangle equal to the extent returns the stored image itself.
 */
#include "pixels/FilterImage.h"

#include "pixels/PixelBufferPool.h"

#include <cstring>

namespace parvello {

Image FilterImage::render(const QRect &rect) const {
  if (isNull() || rect.isEmpty())
    return Image();
  if (rect == extent())
    return image_;
  QImage out = PixelBufferPool::shared().image(rect.size());
  if (out.isNull())
    return Image();
  out.fill(Qt::transparent);
  const QRect overlap = rect.intersected(extent());
  const QImage &src = image_.qimage();
  // Source coordinates are plane coordinates minus the origin: with origin (-3, -3) and rect at
  // (0, 0), output row 0 copies source row 3 from column 3.
  for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
    const uchar *from = src.constScanLine(y - origin_.y()) + (overlap.left() - origin_.x()) * 4;
    uchar *to = out.scanLine(y - rect.top()) + (overlap.left() - rect.left()) * 4;
    std::memcpy(to, from, size_t(overlap.width()) * 4);
  }
  return Image(out, image_.scale());
}

} // namespace parvello
