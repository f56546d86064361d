#pragma once

#include "pixels/ColorMatrix.h"

#include <QPointF>

namespace parvello {

// Moves the white point: colours lit by a neutral white (temperature in
// kelvin, tint) are adapted to look lit by a target white; (6500, 0) for
// both leaves a picture as it is. A neutral above the target warms the
// picture. Works in linear light.
class TemperatureAndTintFilter {
public:
  // Chromaticity (x, y) of a white given as temperature (kelvin) and tint.
  static QPointF whiteXy(QPointF temperatureAndTint);
  // The linear-RGB transform that adapts white `neutral` to `target`.
  static ColorMatrix matrix(QPointF neutral, QPointF target);
  // The picture adapted from white `neutral` to `target`; alpha is kept.
  static Image apply(const Image &image, QPointF neutral, QPointF target);
};

} // namespace parvello
