#pragma once

#include "pixels/Image.h"

#include <QPoint>
#include <QRect>

namespace parvello {

// An image placed on the filter plane: its pixels plus where its top-left
// pixel lies. Filters that grow the picture (a blur) move the origin to
// negative coordinates; everything outside the extent is transparent black.
class FilterImage {
public:
  FilterImage() = default;
  explicit FilterImage(const Image &image, QPoint origin = {}) : image_(image), origin_(origin) {}

  bool isNull() const { return image_.isNull(); }
  const Image &image() const { return image_; }
  QPoint origin() const { return origin_; }
  QRect extent() const { return QRect(origin_, image_.sizePx()); }

  // The pixels inside `rect` (filter-plane coordinates) as a new Image of
  // rect's size; parts of rect outside the extent come out transparent.
  Image render(const QRect &rect) const;

private:
  Image image_;
  QPoint origin_;
};

} // namespace parvello
