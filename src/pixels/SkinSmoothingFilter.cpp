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

// The guide (each channel 0 … 1) and its square (alpha's square 0) from
// `count` premultiplied bytes. Whole vectors from the start; returns how many
// bytes it did.
int guideVector(const uint8_t *in, float *guide, float *square, int count) {
#if HWY_TARGET == HWY_SCALAR
  (void)in, (void)guide, (void)square, (void)count;
  return 0;
#else
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const int n = int(hn::Lanes(d));
  // Lane 3 of every four is alpha.
  const auto isAlpha =
      hn::RebindMask(d, hn::Eq(hn::And(hn::Iota(di, 0), hn::Set(di, 3)), hn::Set(di, 3)));
  const auto unit = hn::Set(d, 1.f / 255.f);
  int i = 0;
  for (; i + n <= count; i += n) {
    const auto g = hn::Mul(hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(d8, in + i))), unit);
    hn::StoreU(g, d, guide + i);
    hn::StoreU(hn::IfThenZeroElse(isAlpha, hn::Mul(g, g)), d, square + i);
  }
  return i;
#endif
}

// Gains and offsets weighted by each window's skin likelihood, in byte units
// (gain 1 + w (a - 1), offset 255 w b); alpha keeps gain 1 and offset 0.
// False when one lane holds no pixel.
bool weighVector(float *gain, float *offset, const float *skin, int count) {
#if HWY_TARGET == HWY_SCALAR
  (void)gain, (void)offset, (void)skin, (void)count;
  return false;
#else
  const hn::FixedTag<float, 4> d;
  const hn::RebindToSigned<decltype(d)> di;
  const auto isAlpha = hn::RebindMask(d, hn::Eq(hn::Iota(di, 0), hn::Set(di, 3)));
  const auto one = hn::Set(d, 1.f);
  for (int p = 0; p < count; ++p) {
    const auto w = hn::Set(d, skin[p]);
    float *g = gain + size_t(p) * 4, *o = offset + size_t(p) * 4;
    const auto weighted = hn::MulAdd(w, hn::Sub(hn::LoadU(d, g), one), one);
    hn::StoreU(hn::IfThenElse(isAlpha, one, weighted), d, g);
    const auto shifted = hn::Mul(hn::Mul(hn::Set(d, 255.f), w), hn::LoadU(d, o));
    hn::StoreU(hn::IfThenZeroElse(isAlpha, shifted), d, o);
  }
  return true;
#endif
}

// The guided filter's fit for `count` windows from their means and mean
// squares (blue, green, red, alpha; 0 … 1): gain a = variance / (variance +
// eps) and offset m (1 - a) per colour, 1 and 0 for alpha, and each
// window's weight: the skin likelihood of its unpremultiplied mean colour,
// interpolated in `table` (SkinLikelihood::floatTable) as
// SkinLikelihood::smooth does, times 1 - smoothstep(detailLow, detailHigh,
// largest colour variance). Whole vectors from the start; returns how many
// windows it did.
int fitVector(const float *mean, const float *meanSquare, float *fitGain, float *fitOffset,
              float *skin, int count, float eps, float detailLow, float detailHigh,
              const float *table) {
#if HWY_TARGET == HWY_SCALAR
  (void)mean, (void)meanSquare, (void)fitGain, (void)fitOffset, (void)skin, (void)count, (void)eps,
      (void)detailLow, (void)detailHigh, (void)table;
  return 0;
#else
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  using V = hn::Vec<decltype(d)>;
  using VI = hn::Vec<decltype(di)>;
  const int n = int(hn::Lanes(d));
  const V zero = hn::Zero(d), one = hn::Set(d, 1.f), epsilon = hn::Set(d, eps);
  // Entry i of the table stands for level 4 i + 1.5.
  auto cell = [&](V level, VI &lower) {
    const V u = hn::Min(hn::Max(hn::Mul(hn::Sub(level, hn::Set(d, 1.5f)), hn::Set(d, 0.25f)), zero),
                        hn::Set(d, 63.f));
    lower = hn::Min(hn::ConvertTo(di, u), hn::Set(di, 62));
    return hn::Sub(u, hn::ConvertTo(d, lower));
  };
  auto lerp = [](V a, V c, V f) { return hn::MulAdd(hn::Sub(c, a), f, a); };
  auto at = [&](VI index, int offset) {
    return hn::GatherIndex(d, table, hn::Add(index, hn::Set(di, offset)));
  };
  int i = 0;
  for (; i + n <= count; i += n) {
    V b, g, r, a, bb, gg, rr, unused;
    hn::LoadInterleaved4(d, mean + size_t(i) * 4, b, g, r, a);
    hn::LoadInterleaved4(d, meanSquare + size_t(i) * 4, bb, gg, rr, unused);
    // The skin likelihood; none where the window is wholly transparent.
    const auto covered = hn::Gt(a, zero);
    const V scale = hn::IfThenElseZero(covered, hn::Div(hn::Set(d, 255.f), a));
    VI ri, gi, bi;
    const V fr = cell(hn::Mul(r, scale), ri), fg = cell(hn::Mul(g, scale), gi),
            fb = cell(hn::Mul(b, scale), bi);
    const VI base = hn::Add(hn::Add(hn::ShiftLeft<12>(ri), hn::ShiftLeft<6>(gi)), bi);
    auto plane = [&](int red) {
      return lerp(lerp(at(base, red), at(base, red + 1), fb),
                  lerp(at(base, red + 64), at(base, red + 65), fb), fg);
    };
    const V likelihood = hn::Mul(lerp(plane(0), plane(1 << 12), fr), hn::Set(d, 1.f / 255.f));
    // The fits.
    auto fit = [&](V m, V square, V &gain, V &offset) {
      const V variance = hn::Max(zero, hn::NegMulAdd(m, m, square));
      gain = hn::Div(variance, hn::Add(variance, epsilon));
      offset = hn::Mul(m, hn::Sub(one, gain));
      return variance;
    };
    V gb, ob, gg2, og, gr, orr;
    const V variance =
        hn::Max(hn::Max(fit(b, bb, gb, ob), fit(g, gg, gg2, og)), fit(r, rr, gr, orr));
    // Structure well above skin texture keeps the window out of the mask.
    const V t = hn::Min(hn::Max(hn::Mul(hn::Sub(variance, hn::Set(d, detailLow)),
                                        hn::Set(d, 1.f / (detailHigh - detailLow))),
                                zero),
                        one);
    const V detail = hn::Mul(hn::Mul(t, t), hn::NegMulAdd(hn::Set(d, 2.f), t, hn::Set(d, 3.f)));
    hn::StoreU(hn::IfThenElseZero(covered, hn::Mul(likelihood, hn::Sub(one, detail))), d, skin + i);
    hn::StoreInterleaved4(gb, gg2, gr, one, d, fitGain + size_t(i) * 4);
    hn::StoreInterleaved4(ob, og, orr, zero, d, fitOffset + size_t(i) * 4);
  }
  return i;
#endif
}

// One reduced row of gains and offsets enlarged to the picture's width:
// each picture pixel between its two reduced neighbours. False when one
// lane holds no pixel.
bool widenRowVector(const float *gain, const float *offset, float *wideGain, float *wideOffset,
                    const int32_t *lower, const int32_t *upper, const float *weight, int width) {
#if HWY_TARGET == HWY_SCALAR
  (void)gain, (void)offset, (void)wideGain, (void)wideOffset, (void)lower, (void)upper,
      (void)weight, (void)width;
  return false;
#else
  const hn::FixedTag<float, 4> d;
  for (int x = 0; x < width; ++x) {
    const size_t from = size_t(lower[x]) * 4, to = size_t(upper[x]) * 4, o = size_t(x) * 4;
    const auto w = hn::Set(d, weight[x]);
    const auto g0 = hn::LoadU(d, gain + from), o0 = hn::LoadU(d, offset + from);
    hn::StoreU(hn::MulAdd(hn::Sub(hn::LoadU(d, gain + to), g0), w, g0), d, wideGain + o);
    hn::StoreU(hn::MulAdd(hn::Sub(hn::LoadU(d, offset + to), o0), w, o0), d, wideOffset + o);
  }
  return true;
#endif
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/BlockAverage.h"
#include "pixels/BoxMean.h"
#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/RecentCache.h"
#include "pixels/ReducedCopyPosition.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"
#include "pixels/SkinLikelihood.h"
#include "pixels/Smoothstep.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <opencv2/core.hpp>
#include <vector>

namespace parvello {

HWY_EXPORT(applyRowVector);
HWY_EXPORT(widenRowVector);
HWY_EXPORT(fitVector);
HWY_EXPORT(guideVector);
HWY_EXPORT(weighVector);

namespace {

// Where each column of a picture falls between the reduced copy's columns.
struct Columns {
  std::vector<int32_t> lower, upper;
  std::vector<float> weight;
};

struct ColumnsKey {
  int width = 0, block = 0, reducedWidth = 0;
  bool operator==(const ColumnsKey &) const = default;
};

// Shared by every frame of one size.
RecentCache<ColumnsKey, Columns, 4> columnsCache;

std::shared_ptr<const Columns> columnsFor(int width, int block, int reducedWidth) {
  return columnsCache.get({width, block, reducedWidth}, [&] {
    auto c = std::make_shared<Columns>();
    c->lower.resize(size_t(width));
    c->upper.resize(size_t(width));
    c->weight.resize(size_t(width));
    for (int x = 0; x < width; ++x) {
      const ReducedCopyPosition at = ReducedCopyPosition::of(x, block, reducedWidth);
      c->lower[size_t(x)] = at.lower;
      c->upper[size_t(x)] = at.upper;
      c->weight[size_t(x)] = at.weight;
    }
    return std::shared_ptr<const Columns>(std::move(c));
  });
}

// Local colour variation is measured against this share of full scale, times
// the strength.
constexpr float kVariationAtFullStrength = 0.2f;
// Windows whose colour varies by more than these shares of that (standard
// deviation) hold features (an iris, lashes, a brow, the lips' edge) rather
// than skin texture: from the first the smoothing fades, at the second it
// is gone. Pores, freckles and blotches vary well below the first.
constexpr float kDetailLow = 0.6f, kDetailHigh = 1.f;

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
  const float variation = kVariationAtFullStrength * strength;
  const float eps = variation * variation;
  const float detailLow = kDetailLow * kDetailLow * eps,
              detailHigh = kDetailHigh * kDetailHigh * eps;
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
  const bool vector = Simd::enabled();
  for (int y = 0; y < lh; ++y) {
    const auto *row = reduced.ptr<uint8_t>(y);
    float *g = guide + size_t(y) * size_t(lw) * 4, *q = square + size_t(y) * size_t(lw) * 4;
    int i = vector ? HWY_DYNAMIC_DISPATCH(guideVector)(row, g, q, lw * 4) : 0;
    for (; i < lw * 4; ++i) {
      g[i] = float(row[i]) / 255.f;
      q[i] = (i & 3) == 3 ? 0.f : g[i] * g[i];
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
  const int windows = lw * lh;
  const int fitted = vector
                         ? HWY_DYNAMIC_DISPATCH(fitVector)(mean, meanSquare, fitGain, fitOffset,
                                                           skin, windows, eps, detailLow,
                                                           detailHigh, SkinLikelihood::floatTable())
                         : 0;
  for (size_t i = size_t(fitted) * 4; i < lowValues; i += 4) {
    float largest = 0.f;
    for (size_t k = 0; k < 3; ++k) {
      const float m = mean[i + k];
      const float variance = std::max(0.f, meanSquare[i + k] - m * m);
      const float a = variance / (variance + eps);
      fitGain[i + k] = a;
      fitOffset[i + k] = m * (1.f - a);
      largest = std::max(largest, variance);
    }
    skin[i / 4] =
        skinLikelihood(mean + i) * (1.f - Smoothstep::value(detailLow, detailHigh, largest));
    fitGain[i + 3] = 1.f;
    fitOffset[i + 3] = 0.f;
  }
  float *gain = mean, *offset = meanSquare;
  BoxMean::run(fitGain, gain, lw, lh, radius);
  BoxMean::run(fitOffset, offset, lw, lh, radius);
  // Weighted by the skin mask, in byte units; alpha passes unchanged.
  if (!vector || !HWY_DYNAMIC_DISPATCH(weighVector)(gain, offset, skin, windows))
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
  const std::shared_ptr<const Columns> columns = columnsFor(w, block, lw);
  const int32_t *lower = columns->lower.data(), *upper = columns->upper.data();
  const float *weight = columns->weight.data();
  Parallel::forRows(lh, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const float *g = gain + size_t(y) * size_t(lw) * 4, *o = offset + size_t(y) * size_t(lw) * 4;
      float *wg = wideGain + size_t(y) * wideValues, *wo = wideOffset + size_t(y) * wideValues;
      if (vector && HWY_DYNAMIC_DISPATCH(widenRowVector)(g, o, wg, wo, lower, upper, weight, w))
        continue;
      for (int x = 0; x < w; ++x) {
        const size_t from = size_t(lower[x]) * 4, to = size_t(upper[x]) * 4, at = size_t(x) * 4;
        for (size_t k = 0; k < 4; ++k) {
          wg[at + k] = g[from + k] + weight[x] * (g[to + k] - g[from + k]);
          wo[at + k] = o[from + k] + weight[x] * (o[to + k] - o[from + k]);
        }
      }
    }
  });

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
