// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/PixelBlend.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/PixelBlend.h"

// Declared once, however often this file is compiled.
#ifndef PARVELLO_PIXEL_BLEND_MODE
#define PARVELLO_PIXEL_BLEND_MODE
namespace parvello {
enum class BlendKind { Normal, Screen, Mask };
} // namespace parvello
#endif

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Blends the leading whole vectors of a row (`bytes` bytes, four per pixel)
// and returns how many bytes it did. `scale` holds each pixel's source scale
// four times over, or is null for the constant `alpha`.
int blendBytes(BlendKind kind, uint8_t *out, const uint8_t *below, const uint8_t *src,
               const uint8_t *scale, int alpha, int bytes) {
#if HWY_TARGET == HWY_SCALAR
  (void)kind, (void)out, (void)below, (void)src, (void)scale, (void)alpha, (void)bytes;
  return 0; // no byte shuffles on this target: the scalar path does it all
#else
  const hn::ScalableTag<uint8_t> d8;
  const hn::Half<decltype(d8)> dh;
  const hn::RepartitionToWide<decltype(d8)> d16;
  const hn::RebindToSigned<decltype(d16)> di16;
  const int n = int(hn::Lanes(d8));
  const auto c128 = hn::Set(d16, uint16_t(128)), c255 = hn::Set(d16, uint16_t(255));
  const auto c0xff = hn::Set(d16, uint16_t(0xff));
  // Each pixel's alpha (bytes 6, 7 and 14, 15 of each block of two
  // 16-bit pixels) in all four of its lanes.
  alignas(16) static constexpr uint8_t kAlpha[16] = {6,  7,  6,  7,  6,  7,  6,  7,
                                                     14, 15, 14, 15, 14, 15, 14, 15};
  const auto alphaPattern = hn::LoadDup128(d8, kAlpha);
  auto mul255 = [&](hn::Vec<decltype(d16)> a, hn::Vec<decltype(d16)> b) {
    const auto t = hn::Add(hn::Mul(a, b), c128);
    return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
  };
  auto half = [&](hn::Vec<decltype(d16)> s, hn::Vec<decltype(d16)> b, hn::Vec<decltype(d16)> k,
                  bool scaled) {
    if (kind == BlendKind::Mask)
      return mul255(b, k);
    if (scaled)
      s = mul255(s, k);
    if (kind == BlendKind::Screen)
      return hn::Sub(hn::Add(s, b), mul255(s, b));
    const auto a = hn::BitCast(d16, hn::TableLookupBytes(hn::BitCast(d8, s), alphaPattern));
    // Wraps like the scalar path's byte store for malformed pixels.
    return hn::And(hn::Add(s, mul255(b, hn::Sub(c255, a))), c0xff);
  };
  const bool scaled = scale || alpha != 255;
  const auto constant = hn::Set(d8, uint8_t(alpha));
  int i = 0;
  for (; i + n <= bytes; i += n) {
    const auto s = kind == BlendKind::Mask ? hn::Zero(d8) : hn::LoadU(d8, src + i);
    const auto b = hn::LoadU(d8, below + i);
    const auto k = scale ? hn::LoadU(d8, scale + i) : constant;
    const auto lo =
        half(hn::PromoteTo(d16, hn::LowerHalf(dh, s)), hn::PromoteTo(d16, hn::LowerHalf(dh, b)),
             hn::PromoteTo(d16, hn::LowerHalf(dh, k)), scaled);
    const auto hi =
        half(hn::PromoteTo(d16, hn::UpperHalf(dh, s)), hn::PromoteTo(d16, hn::UpperHalf(dh, b)),
             hn::PromoteTo(d16, hn::UpperHalf(dh, k)), scaled);
    const auto packed = hn::Combine(d8, hn::DemoteTo(dh, hn::BitCast(di16, hi)),
                                    hn::DemoteTo(dh, hn::BitCast(di16, lo)));
    hn::StoreU(packed, d8, out + i);
  }
  return i;
#endif
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

namespace parvello {

HWY_EXPORT(blendBytes);

namespace {

// The source scale per pixel: coverage times global alpha, or alpha.
inline uint32_t sourceScale(const uint8_t *coverage, int x, int alpha) {
  return coverage ? PixelBlend::mul255(coverage[x], uint32_t(alpha)) : uint32_t(alpha);
}

// Runs the vector kernel over the leading part of the row; returns the
// first pixel left for the scalar path.
int vectorPart(BlendKind kind, uint8_t *out, const uint8_t *below, const uint8_t *src,
               const uint8_t *coverage, int alpha, int width) {
  if (!Simd::enabled())
    return 0;
  if (!coverage)
    return HWY_DYNAMIC_DISPATCH(blendBytes)(kind, out, below, src, nullptr, alpha, 4 * width) / 4;
  // Each pixel's scale, four times over.
  const ScratchBuffer buffer(static_cast<size_t>(width));
  auto *scale = reinterpret_cast<uint32_t *>(buffer.data());
  for (int x = 0; x < width; ++x)
    scale[x] = sourceScale(coverage, x, alpha) * 0x01010101u;
  return HWY_DYNAMIC_DISPATCH(blendBytes)(
             kind, out, below, src, reinterpret_cast<const uint8_t *>(scale), alpha, 4 * width) /
         4;
}

} // namespace

void PixelBlend::normalRow(uint8_t *out, const uint8_t *below, const uint8_t *src,
                           const uint8_t *coverage, int alpha, int width) {
  for (int x = vectorPart(BlendKind::Normal, out, below, src, coverage, alpha, width); x < width;
       ++x) {
    const uint32_t k = sourceScale(coverage, x, alpha);
    const uint8_t *s = src + 4 * x, *b = below + 4 * x;
    uint8_t *d = out + 4 * x;
    if (k == 255) {
      const uint32_t inv = 255 - s[3];
      for (int c = 0; c < 4; ++c)
        d[c] = uint8_t(s[c] + mul255(b[c], inv));
    } else {
      const uint32_t inv = 255 - mul255(s[3], k);
      for (int c = 0; c < 4; ++c)
        d[c] = uint8_t(mul255(s[c], k) + mul255(b[c], inv));
    }
  }
}

void PixelBlend::screenRow(uint8_t *out, const uint8_t *below, const uint8_t *src,
                           const uint8_t *coverage, int alpha, int width) {
  for (int x = vectorPart(BlendKind::Screen, out, below, src, coverage, alpha, width); x < width;
       ++x) {
    const uint32_t k = sourceScale(coverage, x, alpha);
    for (int c = 0; c < 4; ++c) {
      const uint32_t s = k == 255 ? src[4 * x + c] : mul255(src[4 * x + c], k);
      const uint32_t b = below[4 * x + c];
      out[4 * x + c] = uint8_t(s + b - mul255(s, b));
    }
  }
}

void PixelBlend::maskRow(uint8_t *out, const uint8_t *below, const uint8_t *coverage, int width) {
  for (int x = vectorPart(BlendKind::Mask, out, below, nullptr, coverage, 255, width); x < width;
       ++x)
    for (int c = 0; c < 4; ++c)
      out[4 * x + c] = uint8_t(mul255(below[4 * x + c], coverage[x]));
}

} // namespace parvello

#endif // HWY_ONCE
