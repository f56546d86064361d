// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/BoxMean.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/BoxMean.h"

#include <algorithm>
#include <cstddef>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// sum[i] += enter[i] - leave[i], whole vectors from the start; returns how
// many values it did.
int slideColumnsVector(float *sum, const float *enter, const float *leave, int count) {
  const hn::ScalableTag<float> d;
  const int n = int(hn::Lanes(d));
  int i = 0;
  for (; i + n <= count; i += n) {
    const auto moved = hn::Sub(hn::LoadU(d, enter + i), hn::LoadU(d, leave + i));
    hn::StoreU(hn::Add(hn::LoadU(d, sum + i), moved), d, sum + i);
  }
  return i;
}

// One row of the window sums along the row, over pixels of four floats,
// times `scale`. `in` holds the row with its end pixels repeated radius + 1
// times before and after it. False when one lane holds no pixel. The row is
// slid in four parts side by side, so that four sums are in flight instead
// of one chain of additions.
bool slideRowVector(const float *in, float *out, int width, int radius, float scale) {
#if HWY_TARGET == HWY_SCALAR
  (void)in, (void)out, (void)width, (void)radius, (void)scale;
  return false;
#else
  const hn::FixedTag<float, 4> d;
  using V = hn::Vec<decltype(d)>;
  // Pixel x of the row (from -radius - 1 to width + radius).
  const float *row = in + size_t(radius + 1) * 4;
  auto at = [&](int x) { return hn::LoadU(d, row + ptrdiff_t(x) * 4); };
  const auto factor = hn::Set(d, scale);
  auto windowAt = [&](int x) {
    V sum = hn::Zero(d);
    for (int k = -radius; k <= radius; ++k)
      sum = hn::Add(sum, at(x + k));
    return sum;
  };
  // One step of a part: its sum out, and the window moved on by one pixel.
  auto step = [&](V &sum, int x) {
    hn::StoreU(hn::Mul(sum, factor), d, out + size_t(x) * 4);
    sum = hn::Add(sum, hn::Sub(at(x + radius + 1), at(x - radius)));
  };
  // Four sums in named variables, so that they stay in registers.
  const int part = width / 4;
  V s0 = windowAt(0), s1 = windowAt(part), s2 = windowAt(2 * part), s3 = windowAt(3 * part);
  for (int x = 0; x < part; ++x) {
    step(s0, x);
    step(s1, part + x);
    step(s2, 2 * part + x);
    step(s3, 3 * part + x);
  }
  // What the last part leaves over.
  for (int x = 4 * part; x < width; ++x)
    step(s3, x);
  return true;
#endif
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

namespace parvello {

HWY_EXPORT(slideColumnsVector);
HWY_EXPORT(slideRowVector);

void BoxMean::run(const float *in, float *out, int width, int height, int radius) {
  if (width <= 0 || height <= 0)
    return;
  const int values = width * 4;
  const float norm = 1.f / float(2 * radius + 1);
  auto row = [&](int y) { return in + size_t(std::clamp(y, 0, height - 1)) * size_t(values); };
  const bool vector = Simd::enabled();

  // The column sums of the window around the current row, slid down the
  // rows; each row of them is summed along the row straight away, while it
  // is in the cache.
  const ScratchBuffer sumMemory{size_t(values)};
  float *sum = sumMemory.data();
  std::fill(sum, sum + values, 0.f);
  for (int k = -radius; k <= radius; ++k) {
    const float *r = row(k);
    for (int i = 0; i < values; ++i)
      sum[i] += r[i];
  }
  const float scale = norm * norm;
  // The sums with their end pixels repeated, for the vector path.
  const int margin = radius + 1;
  const ScratchBuffer paddedMemory{size_t(values + 8 * margin)};
  float *padded = paddedMemory.data();
  for (int y = 0; y < height; ++y) {
    float *o = out + size_t(y) * size_t(values);
    bool done = false;
    if (vector) {
      for (int m = 0; m < margin; ++m)
        for (int ch = 0; ch < 4; ++ch) {
          padded[4 * m + ch] = sum[ch];
          padded[4 * (margin + width + m) + ch] = sum[values - 4 + ch];
        }
      std::copy(sum, sum + values, padded + 4 * margin);
      done = HWY_DYNAMIC_DISPATCH(slideRowVector)(padded, o, width, radius, scale);
    }
    if (!done) {
      auto at = [&](int x) { return sum + size_t(std::clamp(x, 0, width - 1)) * 4; };
      float s[4] = {0.f, 0.f, 0.f, 0.f};
      for (int k = -radius; k <= radius; ++k)
        for (int ch = 0; ch < 4; ++ch)
          s[ch] += at(k)[ch];
      for (int x = 0; x < width; ++x) {
        const float *enter = at(x + radius + 1), *leave = at(x - radius);
        for (int ch = 0; ch < 4; ++ch) {
          o[4 * x + ch] = s[ch] * scale;
          s[ch] += enter[ch] - leave[ch];
        }
      }
    }
    const float *enter = row(y + radius + 1), *leave = row(y - radius);
    int i = vector ? HWY_DYNAMIC_DISPATCH(slideColumnsVector)(sum, enter, leave, values) : 0;
    for (; i < values; ++i)
      sum[i] += enter[i] - leave[i];
  }
}

} // namespace parvello

#endif // HWY_ONCE
