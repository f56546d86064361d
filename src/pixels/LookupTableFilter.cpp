// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/LookupTableFilter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/LookupTableFilter.h"

#include <QtGlobal>

#include <cstdint>

// Declared once, however often this file is compiled.
#ifndef PARVELLO_LOOKUP_TABLE_ROW
#define PARVELLO_LOOKUP_TABLE_ROW
namespace parvello {

// Fixed-point lerp in 1/128 units: a + (b - a) * f / 32768, rounded.
inline int lookLerp(int a, int b, int f) {
  return a + (((b - a) * f + (1 << 14)) >> 15);
}

// The look for `width` pixels of straight colour, one channel at a time:
// the scalar path. Values in 1/128, fractions in Q15; `index` holds each
// level's lower cube node, `fraction` its Q15 fraction eight times over.
inline void lookRowScalar(const uint32_t *cube, const int *index, const int16_t *fraction,
                          int intensityQ15, const uint32_t *src, uint32_t *dst, int width) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = src[x];
    const int R = qRed(p), G = qGreen(p), B = qBlue(p);
    const uint32_t *c = cube + index[R] + 64 * index[G] + 4096 * index[B];
    const int fr = fraction[8 * R], fg = fraction[8 * G], fb = fraction[8 * B];
    uint32_t out = p & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      auto at = [&](int offset) { return int((c[offset] >> shift) & 0xff) << 7; };
      const int g0 = lookLerp(lookLerp(at(0), at(4096), fb), lookLerp(at(64), at(4160), fb), fg);
      const int g1 = lookLerp(lookLerp(at(1), at(4097), fb), lookLerp(at(65), at(4161), fb), fg);
      int v = lookLerp(g0, g1, fr);
      if (intensityQ15 < 32767)
        v = lookLerp(int((p >> shift) & 0xff) << 7, v, intensityQ15);
      out |= uint32_t((v + 64) >> 7) << shift;
    }
    dst[x] = out;
  }
}

} // namespace parvello
#endif

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The look for `width` pixels of straight colour, one pixel per 128 bits:
// the two cube nodes along red of each (green, blue) corner are loaded
// together and all channels interpolate at once, in the scalar path's fixed
// point, so both paths give the same bytes.
void lookRow(const uint32_t *cube, const int *index, const int16_t *fraction, int intensityQ15,
             const uint32_t *src, uint32_t *dst, int width) {
#if HWY_TARGET == HWY_SCALAR
  // No 128-bit vectors on this target.
  lookRowScalar(cube, index, fraction, intensityQ15, src, dst, width);
#else
  const hn::Full128<uint8_t> d8;
  const hn::Full64<uint8_t> d8half;
  const hn::Full128<int16_t> d16;
  const hn::Full128<uint16_t> du16;
  const hn::Full32<uint32_t> d32;
  auto lerp = [&](hn::Vec<decltype(d16)> a, hn::Vec<decltype(d16)> b, hn::Vec<decltype(d16)> f) {
    return hn::Add(a, hn::MulFixedPoint15(hn::Sub(b, a), f));
  };
  // Bytes 0..7 or 8..15 as eight values in 1/128.
  auto widenLower = [&](hn::Vec<decltype(d8)> v) {
    return hn::ShiftLeft<7>(hn::BitCast(d16, hn::PromoteTo(du16, hn::LowerHalf(v))));
  };
  auto widenUpper = [&](hn::Vec<decltype(d8)> v) {
    return hn::ShiftLeft<7>(hn::BitCast(d16, hn::PromoteTo(du16, hn::UpperHalf(d8half, v))));
  };
  const auto fi = hn::Set(d16, int16_t(intensityQ15));
  const auto half = hn::Set(d16, int16_t(64));
  for (int x = 0; x < width; ++x) {
    const uint32_t p = src[x];
    const int R = (p >> 16) & 0xff, G = (p >> 8) & 0xff, B = p & 0xff;
    const uint32_t *c = cube + index[R] + 64 * index[G] + 4096 * index[B];
    auto pair = [&](int offset) {
      return hn::LoadU(d8half, reinterpret_cast<const uint8_t *>(c + offset));
    };
    // Rows (g0, b0) and (g1, b0); (g0, b1) and (g1, b1): two nodes along red each.
    const auto lowerBlue = hn::Combine(d8, pair(64), pair(0));
    const auto upperBlue = hn::Combine(d8, pair(4160), pair(4096));
    const auto fb = hn::LoadU(d16, fraction + 8 * B);
    const auto g0 = lerp(widenLower(lowerBlue), widenLower(upperBlue), fb);
    const auto g1 = lerp(widenUpper(lowerBlue), widenUpper(upperBlue), fb);
    const auto rr = lerp(g0, g1, hn::LoadU(d16, fraction + 8 * G));
    auto v = lerp(rr, hn::ConcatUpperUpper(d16, rr, rr), hn::LoadU(d16, fraction + 8 * R));
    if (intensityQ15 < 32767) {
      const auto original = hn::BitCast(d8, hn::Set(hn::Full128<uint32_t>(), p));
      v = lerp(widenLower(original), v, fi);
    }
    v = hn::ShiftRight<7>(hn::Add(v, half));
    const auto bytes = hn::DemoteTo(hn::Full64<uint8_t>(), v);
    const uint32_t out = hn::GetLane(hn::BitCast(d32, hn::LowerHalf(hn::Full32<uint8_t>(), bytes)));
    dst[x] = (out & 0x00ffffffu) | (p & 0xff000000u);
  }
#endif
}

// Whether every pixel of the row is opaque.
bool opaqueRow(const uint32_t *src, int width) {
  const hn::ScalableTag<uint32_t> d;
  const int n = int(hn::Lanes(d));
  const auto alpha = hn::Set(d, 0xff000000u);
  int x = 0;
  for (; x + n <= width; x += n)
    if (!hn::AllTrue(d, hn::Eq(hn::And(hn::LoadU(d, src + x), alpha), alpha)))
      return false;
  for (; x < width; ++x)
    if ((src[x] >> 24) != 0xff)
      return false;
  return true;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <mutex>

namespace parvello {

HWY_EXPORT(lookRow);
HWY_EXPORT(opaqueRow);

namespace {

// Per 8-bit level: the lower cube node (kept at most 62 so the upper one
// exists) and the fraction towards the upper node in Q15, eight times over
// for the vector kernel.
struct Nodes {
  std::array<int, 256> index{};
  alignas(16) std::array<std::array<int16_t, 8>, 256> fraction{};
  Nodes() {
    for (int v = 0; v < 256; ++v) {
      const double pos = v * 63.0 / 255.0;
      const int i = std::min(62, int(pos));
      index[size_t(v)] = i;
      const int f = std::min(32767, int(std::lround((pos - i) * 32768.0)));
      fraction[size_t(v)].fill(int16_t(f));
    }
  }
};

const Nodes &nodes() {
  static const Nodes n;
  return n;
}

} // namespace

LookupTableFilter::LookupTableFilter(const Image &lookup, float intensity) {
  setIntensity(intensity);
  if (lookup.isNull() || lookup.sizePx() != QSize(kImageSize, kImageSize))
    return;
  cube_ = cubeOf(lookup.qimage());
}

std::shared_ptr<const LookupTableFilter::Cube> LookupTableFilter::cubeOf(const QImage &img) {
  // A QImage's cache key changes whenever its pixels do and is never reused.
  constexpr size_t kRemembered = 4;
  static std::mutex mutex;
  static std::deque<std::pair<qint64, std::shared_ptr<const Cube>>> recent;
  {
    const std::lock_guard lock(mutex);
    for (const auto &[key, cube] : recent)
      if (key == img.cacheKey())
        return cube;
  }
  auto cube = std::make_shared<Cube>(size_t(kCubeSize) * kCubeSize * kCubeSize);
  for (int b = 0; b < kCubeSize; ++b)
    for (int g = 0; g < kCubeSize; ++g) {
      const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(g + 64 * (b / 8)));
      for (int r = 0; r < kCubeSize; ++r) {
        // The look's colour only; the cube is opaque.
        const QRgb p = qUnpremultiply(row[r + 64 * (b % 8)]);
        (*cube)[size_t(r + 64 * g + 4096 * b)] = p | 0xff000000u;
      }
    }
  const std::lock_guard lock(mutex);
  recent.emplace_front(img.cacheKey(), cube);
  if (recent.size() > kRemembered)
    recent.pop_back();
  return cube;
}

void LookupTableFilter::setIntensity(float intensity) {
  intensity_ = std::isfinite(intensity) ? std::clamp(intensity, 0.f, 1.f) : 1.f;
}

int LookupTableFilter::intensityQ15() const {
  return std::min(32767, int(std::lround(intensity_ * 32768.f)));
}

void LookupTableFilter::filterRowScalar(const uint32_t *src, uint32_t *dst, int width) const {
  const Nodes &n = nodes();
  lookRowScalar(cube_->data(), n.index.data(), n.fraction[0].data(), intensityQ15(), src, dst,
                width);
}

void LookupTableFilter::filterRow(const uint32_t *src, uint32_t *dst, int width) const {
  if (!Simd::enabled()) {
    filterRowScalar(src, dst, width);
    return;
  }
  const Nodes &n = nodes();
  HWY_DYNAMIC_DISPATCH(lookRow)
  (cube_->data(), n.index.data(), n.fraction[0].data(), intensityQ15(), src, dst, width);
}

Image LookupTableFilter::apply(const Image &source) const {
  if (!isValid() || source.isNull())
    return Image();
  const QImage &src = source.qimage();
  QImage out = PixelBufferPool::shared().image(src.size());
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  const int w = src.width();
  const bool vector = Simd::enabled();
  Parallel::forRows(src.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const uint32_t *>(src.constScanLine(y));
      auto *d = reinterpret_cast<uint32_t *>(bits + y * stride);
      const bool opaque = vector
                              ? HWY_DYNAMIC_DISPATCH(opaqueRow)(s, w)
                              : std::all_of(s, s + w, [](uint32_t p) { return qAlpha(p) == 255; });
      if (opaque) {
        filterRow(s, d, w);
        continue;
      }
      // The look applies to the colour; the coverage is put back after.
      const ScratchBuffer straight(static_cast<size_t>(w)); // as 32-bit pixels
      auto *u = reinterpret_cast<uint32_t *>(straight.data());
      for (int x = 0; x < w; ++x)
        u[x] = qUnpremultiply(s[x]);
      filterRow(u, d, w);
      for (int x = 0; x < w; ++x)
        d[x] = qPremultiply(d[x]);
    }
  });
  return Image(out, source.scale());
}

} // namespace parvello

#endif // HWY_ONCE
