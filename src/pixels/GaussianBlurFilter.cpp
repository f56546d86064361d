/*
 * Declares the single inputRadius input and hands its current value to GaussianBlur::apply, which
 * grows the extent.
 */
#include "pixels/GaussianBlurFilter.h"

#include "pixels/GaussianBlur.h"

namespace parvello {

GaussianBlurFilter::GaussianBlurFilter() : Filter("CIGaussianBlur", {{"inputRadius", 10.0}}) {}

FilterImage GaussianBlurFilter::render(const FilterImage &input) const {
  return GaussianBlur::apply(input, number("inputRadius"));
}

} // namespace parvello
