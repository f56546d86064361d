#pragma once

#include "pixels/FilterImage.h"

namespace parvello {

// Softens a hard black-and-white mask: a Gaussian blur whose radius is the
// mask's width ÷ 90, then a smooth threshold of the red channel from 0.3 to
// 0.5, both in linear light on premultiplied values (outside the mask counts
// as transparent black). The soft edge therefore sits on the dark side of
// the blurred outline and is narrower than the blur.
class SmoothFilter {
public:
  static constexpr float kEdge0 = 0.3f;
  static constexpr float kEdge1 = 0.5f;

  FilterImage inputImage;

  // Opaque grey over the blurred (grown) extent; nothing without an input.
  FilterImage outputImage() const;
  // The output over `rect` only (filter-plane coordinates within the grown
  // extent), without making the rest.
  Image outputImage(const QRect &rect) const;

private:
  // The blur is computed on a plane reduced by a whole factor.
  struct Plan {
    int factor;
    double sigma;
    int reach;
    QRect grownExtent;
  };
  Plan plan() const;
};

} // namespace parvello
