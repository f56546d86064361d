/*
 * Both accessors read the variant with get_if, so asking for the wrong kind gives a default
 * instead of throwing.
 */
#include "pixels/ParameterValue.h"

namespace parvello {

double ParameterValue::number() const {
  const double *number = std::get_if<double>(&value_);
  return number ? *number : 0.0;
}

Image ParameterValue::image() const {
  const Image *image = std::get_if<Image>(&value_);
  return image ? *image : Image();
}

} // namespace parvello
