#pragma once

#include <QtGlobal>

#include <cstdint>

namespace parvello {

// sRGB transfer curve: exact formulas plus the tables that pixel loops use.
// Filters that stand in for linear-light platform filters decode 8-bit sRGB
// to linear floats through toLinear8() and encode back through toSrgb8().
class ColorSpace {
public:
  static constexpr int kEncodeSteps = 1 << 14; // linear 0..1 in 16384 steps

  static float decode(float encoded);
  static float encode(float linear);

  // 256 entries: linear value of each 8-bit sRGB level.
  static const float *toLinear8();
  // kEncodeSteps + 1 entries: 8-bit sRGB level of linear value i / kEncodeSteps
  // (followed by three bytes of padding, so vector code may read four bytes
  // at any entry).
  static const uint8_t *encodeTable();

  // Linear float -> 8-bit sRGB, clamped to 0..1 first.
  static inline uint8_t toSrgb8(float linear, const uint8_t *table) {
    const float clamped = linear < 0.f ? 0.f : (linear > 1.f ? 1.f : linear);
    return table[int(clamped * float(kEncodeSteps) + 0.5f)];
  }
};

} // namespace parvello
