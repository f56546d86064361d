/*
 * Computes the sRGB curve in both directions and builds two tables, each once on first use: the
 * float decode table of 256 levels and the byte encode table that pixel loops index.
 */
#include "pixels/ColorSpace.h"

#include <array>
#include <cmath>
#include <vector>

namespace parvello {

float ColorSpace::decode(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ColorSpace::encode(float l) {
  return l <= 0.0031308f ? 12.92f * l : 1.055f * std::pow(l, 1.f / 2.4f) - 0.055f;
}

const float *ColorSpace::toLinear8() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = float(decode(double(i) / 255.0));
    return t;
  }();
  return table.data();
}

const uint8_t *ColorSpace::encodeTable() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(kEncodeSteps + 4, 0);
    // Indices 0 through kEncodeSteps inclusive are filled, so i = kEncodeSteps maps linear 1 to
    // level 255. The three extra bytes stay 0.
    for (int i = 0; i <= kEncodeSteps; ++i)
      t[i] = uint8_t(std::lround(encode(float(i) / kEncodeSteps) * 255.f));
    return t;
  }();
  return table.data();
}

} // namespace parvello
