// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/SkinSmoothingFilter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/SkinSmoothingFilter.h"

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// One row of premultiplied bytes through gain and offset rows interpolated
// between two reduced rows by `weight`: out = gain × in + offset, each
// colour kept between 0 and its pixel's alpha (alpha has gain 1, offset 0).
// Whole vectors from the start; returns how many bytes it did.
int applyRowVector(const uint8_t *in, uint8_t *out, const float *gain0, const float *gain1,
                   const float *offset0, const float *offset1, float weight, int count) {
#if HWY_TARGET == HWY_SCALAR
  // One lane holds no whole pixel: the plain loop does the row.
  (void)in, (void)out, (void)gain0, (void)gain1, (void)offset0, (void)offset1, (void)weight,
      (void)count;
  return 0;
#else
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const int n = int(hn::Lanes(d));
  const auto w = hn::Set(d, weight), half = hn::Set(d, 0.5f), zero = hn::Zero(d);
  int i = 0;
  for (; i + n <= count; i += n) {
    const auto g0 = hn::LoadU(d, gain0 + i), o0 = hn::LoadU(d, offset0 + i);
    const auto gain = hn::MulAdd(hn::Sub(hn::LoadU(d, gain1 + i), g0), w, g0);
    const auto offset = hn::MulAdd(hn::Sub(hn::LoadU(d, offset1 + i), o0), w, o0);
    const auto value = hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(d8, in + i)));
    // Lane 3 of every four is the pixel's alpha.
    const auto top = hn::Broadcast<3>(value);
    const auto result = hn::Min(hn::Max(hn::MulAdd(gain, value, offset), zero), top);
    hn::StoreU(hn::DemoteTo(d8, hn::ConvertTo(di, hn::Add(result, half))), d8, out + i);
  }
  return i;
#endif
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/BlockAverage.h"
#include "pixels/BoxMean.h"
#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ReducedCopyPosition.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"
#include "pixels/SkinLikelihood.h"

#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>

namespace parvello {

HWY_EXPORT(applyRowVector);

namespace {

// Local colour variation is measured against this share of full scale, times
// the strength.
constexpr float kVariationAtFullStrength = 0.2f;

// The skin likelihood of a window's mean colour (premultiplied blue, green,
// red, alpha; 0 … 1), 0 … 1. Judging the mean rather than each pixel keeps
// textured areas of skin-like strands (brown hair, wood) out of the mask:
// their mean is darker or greyer than skin.
float skinLikelihood(const float *mean) {
  const float alpha = mean[3];
  if (!(alpha > 0.f))
    return 0.f;
  const float scale = 255.f / alpha;
  return SkinLikelihood::smooth(mean[2] * scale, mean[1] * scale, mean[0] * scale);
}

} // namespace

Image SkinSmoothingFilter::apply(const Image &source) const {
  if (source.isNull())
    return Image();
  const float strength = std::min(distanceFactor_, 1.f);
  if (!(strength > 0.f)) // also NaN
    return source;
  const QImage &src = source.qimage();
  const int w = src.width(), h = src.height();
  const int shortSide = std::min(w, h);
  const int block = std::clamp(shortSide / kWorkingShortSide, 1, BlockAverage::kMaxSide);
  const int lw = w / block, lh = h / block;
  const int radius = std::max(1, int(std::lround(shortSide * kRadiusShare / block)));
  const float eps = (kVariationAtFullStrength * strength) * (kVariationAtFullStrength * strength);
  QImage result = PixelBufferPool::shared().image(src.size());
  if (result.isNull())
    return Image();

  // The reduced copy: whole blocks of the picture, a partial last block left
  // out (its pixels take the nearest reduced values).
  const cv::Mat whole(h, w, CV_8UC4, const_cast<uchar *>(src.constBits()),
                      size_t(src.bytesPerLine()));
  const size_t lowValues = size_t(lw) * size_t(lh) * 4;
  const ScratchBuffer reducedMemory(lowValues / 4 + 1);
  cv::Mat reduced(lh, lw, CV_8UC4, reducedMemory.data());
  if (block == 1)
    whole.copyTo(reduced);
  else
    BlockAverage::run(whole(cv::Rect(0, 0, lw * block, lh * block)), block, block, reduced);

  // Guide and its square per channel (blue, green, red in memory order, as
  // the pixels), with alpha in the fourth place of the guide.
  const ScratchBuffer guideMemory(lowValues), squareMemory(lowValues), meanMemory(lowValues),
      meanSquareMemory(lowValues);
  float *guide = guideMemory.data(), *square = squareMemory.data();
  for (int y = 0; y < lh; ++y) {
    const auto *row = reduced.ptr<QRgb>(y);
    float *g = guide + size_t(y) * size_t(lw) * 4, *q = square + size_t(y) * size_t(lw) * 4;
    for (int x = 0; x < lw; ++x) {
      const QRgb p = row[x];
      const float c[3] = {float(qBlue(p)) / 255.f, float(qGreen(p)) / 255.f,
                          float(qRed(p)) / 255.f};
      for (int k = 0; k < 3; ++k) {
        g[4 * x + k] = c[k];
        q[4 * x + k] = c[k] * c[k];
      }
      g[4 * x + 3] = float(qAlpha(p)) / 255.f;
      q[4 * x + 3] = 0.f;
    }
  }
  float *mean = meanMemory.data(), *meanSquare = meanSquareMemory.data();
  BoxMean::run(guide, mean, lw, lh, radius);
  BoxMean::run(square, meanSquare, lw, lh, radius);

  // Each window's linear fit (gain a, offset b) per channel; the fits of the
  // windows over a pixel are then averaged. The mask keeps its one window,
  // so it reaches no further past the skin than the fits do.
  float *fitGain = guide, *fitOffset = square;
  const ScratchBuffer skinMemory(size_t(lw) * size_t(lh));
  float *skin = skinMemory.data();
  for (size_t i = 0; i < lowValues; i += 4) {
    skin[i / 4] = skinLikelihood(mean + i);
    for (size_t k = 0; k < 3; ++k) {
      const float m = mean[i + k];
      const float variance = std::max(0.f, meanSquare[i + k] - m * m);
      const float a = variance / (variance + eps);
      fitGain[i + k] = a;
      fitOffset[i + k] = m * (1.f - a);
    }
    fitGain[i + 3] = 1.f;
    fitOffset[i + 3] = 0.f;
  }
  float *gain = mean, *offset = meanSquare;
  BoxMean::run(fitGain, gain, lw, lh, radius);
  BoxMean::run(fitOffset, offset, lw, lh, radius);
  // Weighted by the skin mask, in byte units; alpha passes unchanged.
  for (size_t i = 0; i < lowValues; i += 4) {
    const float weight = skin[i / 4];
    for (size_t k = 0; k < 3; ++k) {
      gain[i + k] = 1.f + weight * (gain[i + k] - 1.f);
      offset[i + k] = 255.f * weight * offset[i + k];
    }
    gain[i + 3] = 1.f;
    offset[i + 3] = 0.f;
  }

  // The reduced rows enlarged to the picture's width, then each picture row
  // between two of them.
  const size_t wideValues = size_t(w) * 4;
  const ScratchBuffer wideGainMemory(wideValues * size_t(lh)),
      wideOffsetMemory(wideValues * size_t(lh));
  float *wideGain = wideGainMemory.data(), *wideOffset = wideOffsetMemory.data();
  Parallel::forRows(lh, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      for (int x = 0; x < w; ++x) {
        const ReducedCopyPosition at = ReducedCopyPosition::of(x, block, lw);
        const size_t from = (size_t(y) * size_t(lw) + size_t(at.lower)) * 4,
                     to = (size_t(y) * size_t(lw) + size_t(at.upper)) * 4;
        const size_t o = size_t(y) * wideValues + size_t(x) * 4;
        for (size_t k = 0; k < 4; ++k) {
          wideGain[o + k] = gain[from + k] + at.weight * (gain[to + k] - gain[from + k]);
          wideOffset[o + k] = offset[from + k] + at.weight * (offset[to + k] - offset[from + k]);
        }
      }
  });

  const bool vector = Simd::enabled();
  const int values = 4 * w;
  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const ReducedCopyPosition at = ReducedCopyPosition::of(y, block, lh);
      const float *g0 = wideGain + size_t(at.lower) * wideValues,
                  *g1 = wideGain + size_t(at.upper) * wideValues;
      const float *o0 = wideOffset + size_t(at.lower) * wideValues,
                  *o1 = wideOffset + size_t(at.upper) * wideValues;
      const uint8_t *in = src.constScanLine(y);
      uint8_t *out = result.scanLine(y);
      int i = vector
                  ? HWY_DYNAMIC_DISPATCH(applyRowVector)(in, out, g0, g1, o0, o1, at.weight, values)
                  : 0;
      for (; i < values; ++i) {
        const float gain = g0[i] + at.weight * (g1[i] - g0[i]);
        const float offset = o0[i] + at.weight * (o1[i] - o0[i]);
        const float alpha = float(in[(i & ~3) + 3]);
        const float v = std::clamp(gain * float(in[i]) + offset, 0.f, alpha);
        out[i] = uint8_t(int(v + 0.5f));
      }
    }
  });
  return Image(result, source.scale());
}

} // namespace parvello

#endif // HWY_ONCE
