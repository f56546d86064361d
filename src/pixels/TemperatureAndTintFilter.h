#pragma once

#include "pixels/ColorMatrix.h"
#include "pixels/Filter.h"

namespace parvello {

// Moves the white point: colours lit by inputNeutral (temperature in kelvin,
// tint) are adapted to look lit by inputTargetNeutral; both default to
// (6500, 0). A neutral above the target warms the picture. Works in linear light.
class TemperatureAndTintFilter : public Filter {
public:
  TemperatureAndTintFilter();

  // Chromaticity (x, y) of a white given as temperature (kelvin) and tint.
  static QPointF whiteXy(QPointF temperatureAndTint);
  // The linear-RGB transform that adapts white `neutral` to `target`.
  static ColorMatrix matrix(QPointF neutral, QPointF target);
  // The picture adapted from white `neutral` to `target`; alpha is kept.
  static Image apply(const Image &image, QPointF neutral, QPointF target);

protected:
  FilterImage render(const FilterImage &input) const override;
};

} // namespace parvello
