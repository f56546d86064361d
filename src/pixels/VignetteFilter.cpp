// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/VignetteFilter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/VignetteFilter.h"

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The gain of the leading whole vectors of a row, as the scalar path
// computes it (inv finite, so that the centre's zero distance stays zero);
// returns how many pixels it did.
int vignetteGainRow(float *k, int width, float dy2, float cx, float inv, float intensity) {
  const hn::ScalableTag<float> d;
  const int n = int(hn::Lanes(d));
  const auto one = hn::Set(d, 1.f), three = hn::Set(d, 3.f), two = hn::Set(d, 2.f);
  const auto dy = hn::Set(d, dy2), scale = hn::Set(d, inv), strength = hn::Set(d, intensity);
  // Pixel centres from the picture's centre.
  auto dx = hn::Sub(hn::Iota(d, 0.5f), hn::Set(d, cx));
  const auto step = hn::Set(d, float(n));
  int x = 0;
  for (; x + n <= width; x += n, dx = hn::Add(dx, step)) {
    const auto t = hn::Min(hn::Mul(hn::Sqrt(hn::MulAdd(dx, dx, dy)), scale), one);
    const auto ramp = hn::Mul(hn::Mul(t, t), hn::NegMulAdd(two, t, three));
    hn::StoreU(hn::NegMulAdd(strength, ramp, one), d, k + x);
  }
  return x;
}

// Fills k[left..width) with k[0..width - left) reversed, whole vectors from
// the start of that span; returns how many it did.
int mirrorRow(float *k, int left, int width) {
  const hn::ScalableTag<float> d;
  const int n = int(hn::Lanes(d)), count = width - left;
  int j = 0;
  for (; j + n <= count; j += n)
    hn::StoreU(hn::Reverse(d, hn::LoadU(d, k + count - j - n)), d, k + left + j);
  return j;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/ColorMatrix.h"
#include "pixels/Simd.h"
#include "pixels/Smoothstep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace parvello {

HWY_EXPORT(vignetteGainRow);
HWY_EXPORT(mirrorRow);

Image VignetteFilter::apply(const Image &image, double amount, double radius) {
  const float intensity = float(amount);
  const QSize size = image.sizePx();
  const float cx = size.width() * 0.5f, cy = size.height() * 0.5f;
  const float reach = float(radius) * std::hypot(cx, cy);
  // Distance in units of the radius; a zero radius puts everything but the
  // very centre beyond it.
  const float inv = reach > 0 ? 1.f / reach : std::numeric_limits<float>::max();
  const bool vector = Simd::enabled();
  // Columns x and width - 1 - x lie equally far from the centre (exactly,
  // in floats too): the left half is computed and mirrored.
  const int width = size.width(), left = (width + 1) / 2;
  auto gain = [&](int y, float *k) {
    const float dy = (y + 0.5f - cy) * (y + 0.5f - cy);
    const int done =
        vector ? HWY_DYNAMIC_DISPATCH(vignetteGainRow)(k, left, dy, cx, inv, intensity) : 0;
    for (int x = done; x < left; ++x) {
      const float dx = x + 0.5f - cx;
      // inv is finite, so the centre's zero distance stays zero.
      const float t = std::sqrt(dx * dx + dy) * inv;
      k[x] = 1.f - intensity * Smoothstep::value(0.f, 1.f, t);
    }
    const int mirrored = vector ? HWY_DYNAMIC_DISPATCH(mirrorRow)(k, left, width) : 0;
    std::reverse_copy(k, k + width - left - mirrored, k + left + mirrored);
  };
  // Rows y and height - 1 - y lie equally far from the centre too.
  return ColorMatrix::identity().apply(image, ColorMatrix::Space::Linear, gain,
                                       ColorMatrix::GainRows::Mirrored);
}

} // namespace parvello

#endif // HWY_ONCE
