#pragma once

#include "pixels/Filter.h"

namespace parvello {

// The named Gaussian blur: inputRadius (10) is the standard deviation; see
// GaussianBlur for the extent rules.
class GaussianBlurFilter : public Filter {
public:
  GaussianBlurFilter();

protected:
  FilterImage render(const FilterImage &input) const override;
};

} // namespace parvello
