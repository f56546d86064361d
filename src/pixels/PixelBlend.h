#pragma once

#include <cstdint>

namespace parvello {

// Row kernels that composite premultiplied 8-bit pixels (4 bytes each, all
// four channels treated alike) onto a destination row, as a bitmap drawing
// context does on gamma-encoded values. They read the destination from
// `below` and write the result to `out` (the same row, or a new one).
// `coverage` (optional, one byte per pixel) and `alpha` (0..255) scale the
// source first. Exact integer arithmetic, the same on every path.
class PixelBlend {
public:
  // Exact round(a * b / 255) for bytes.
  static inline uint32_t mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
  }

  // Source-over: out = s + below (1 - s.alpha).
  static void normalRow(uint8_t *out, const uint8_t *below, const uint8_t *src,
                        const uint8_t *coverage, int alpha, int width);
  // Screen: out = s + below - s below on every channel, alpha included.
  static void screenRow(uint8_t *out, const uint8_t *below, const uint8_t *src,
                        const uint8_t *coverage, int alpha, int width);
  // out = below * coverage (all four channels): cutting through a mask.
  static void maskRow(uint8_t *out, const uint8_t *below, const uint8_t *coverage, int width);
};

} // namespace parvello
