#pragma once

#include "pixels/Image.h"

namespace parvello {

// Vibrance on gamma-encoded colour: the non-maximal channels move away from
// (positive amount) or towards (negative) the maximal one, in proportion to
// how far the colour already is from grey. Greys and the maximal channel
// never change; 0 is the identity. Alpha is kept.
class VibranceFilter {
public:
  explicit VibranceFilter(float vibrance = 0.f) : vibrance_(vibrance) {}

  float vibrance() const { return vibrance_; }

  Image apply(const Image &source) const;

private:
  float vibrance_;
};

} // namespace parvello
