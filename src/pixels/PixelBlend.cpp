#include "pixels/PixelBlend.h"

#include <cstring>

namespace parvello {

namespace {

// The source scale per pixel: coverage times global alpha, or 255.
inline uint32_t sourceScale(const uint8_t *coverage, int x, int alpha) {
  return coverage ? PixelBlend::mul255(coverage[x], uint32_t(alpha)) : uint32_t(alpha);
}

} // namespace

void PixelBlend::normalRow(uint8_t *dst, const uint8_t *src, const uint8_t *coverage, int alpha,
                           int width) {
  if (!coverage && alpha == 255) {
    for (int i = 0; i < width * 4; i += 4) {
      const uint32_t inv = 255 - src[i + 3];
      for (int c = 0; c < 4; ++c)
        dst[i + c] = uint8_t(src[i + c] + mul255(dst[i + c], inv));
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    const uint32_t k = sourceScale(coverage, x, alpha);
    const uint8_t *s = src + 4 * x;
    uint8_t *d = dst + 4 * x;
    const uint32_t inv = 255 - mul255(s[3], k);
    for (int c = 0; c < 4; ++c)
      d[c] = uint8_t(mul255(s[c], k) + mul255(d[c], inv));
  }
}

void PixelBlend::screenRow(uint8_t *dst, const uint8_t *src, const uint8_t *coverage, int alpha,
                           int width) {
  if (!coverage && alpha == 255) {
    for (int i = 0; i < width * 4; ++i)
      dst[i] = uint8_t(src[i] + dst[i] - mul255(src[i], dst[i]));
    return;
  }
  for (int x = 0; x < width; ++x) {
    const uint32_t k = sourceScale(coverage, x, alpha);
    for (int c = 0; c < 4; ++c) {
      const uint32_t s = mul255(src[4 * x + c], k);
      uint8_t &d = dst[4 * x + c];
      d = uint8_t(s + d - mul255(s, d));
    }
  }
}

void PixelBlend::maskRow(uint8_t *dst, const uint8_t *coverage, int width) {
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < 4; ++c)
      dst[4 * x + c] = uint8_t(mul255(dst[4 * x + c], coverage[x]));
}

} // namespace parvello
