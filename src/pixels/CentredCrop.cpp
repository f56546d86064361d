#include "pixels/CentredCrop.h"

#include <cstdint>

namespace parvello {

namespace {

// numerator / denominator rounded half up, for non-negative values.
int roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  return int((2 * numerator + denominator) / (2 * denominator));
}

} // namespace

QRect CentredCrop::largest(const QSize &picturePx, const QSize &ratio) {
  // A picture smaller than the ratio itself holds no part of it.
  if (ratio.isEmpty() || picturePx.width() < ratio.width() || picturePx.height() < ratio.height())
    return {};
  const std::int64_t w = picturePx.width(), h = picturePx.height();
  const std::int64_t a = ratio.width(), b = ratio.height();
  QSize part;
  if (w * b <= h * a) // narrower than the ratio: the full width
    part = QSize(int(w), roundedQuotient(w * b, a));
  else
    part = QSize(roundedQuotient(h * a, b), int(h));
  return {QPoint((picturePx.width() - part.width()) / 2, (picturePx.height() - part.height()) / 2),
          part};
}

} // namespace parvello
