// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/SkinSmoothingFilter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/SkinSmoothingFilter.h"

#include <array>
#include <cstdint>

// Declared once, however often this file is compiled.
#ifndef PARVELLO_SKIN_SMOOTHING_TAPS
#define PARVELLO_SKIN_SMOOTHING_TAPS
namespace parvello {

constexpr int kTaps = 4; // on each side of the centre
constexpr float kCentreWeight = 0.18f;
constexpr std::array<float, kTaps> kWeights = {0.15f, 0.12f, 0.09f, 0.05f};

// Channel planes of one row (or of one padded row) and the tap rows around it.
struct Taps {
  std::array<const float *, 4> centre;                      // r, g, b, a
  std::array<std::array<const float *, 4>, 2 * kTaps> side; // minus 4..-1, plus 1..4
};

inline float sideWeight(int k) {
  return kWeights[size_t(k < kTaps ? kTaps - 1 - k : k - kTaps)];
}

} // namespace parvello
#endif

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The edge-aware average of the leading whole vectors of a row; returns
// how many pixels it did.
int smoothRowVector(const Taps &t, const std::array<float *, 4> &out, int width, int channels,
                    float factor) {
  const hn::ScalableTag<float> d;
  const int n = int(hn::Lanes(d));
  const auto one = hn::Set(d, 1.f), f = hn::Set(d, factor);
  int x = 0;
  for (; x + n <= width; x += n) {
    hn::Vec<decltype(d)> c[4], sum[4];
    auto total = hn::Set(d, kCentreWeight);
    for (int ch = 0; ch < channels; ++ch) {
      c[ch] = hn::LoadU(d, t.centre[size_t(ch)] + x);
      sum[ch] = hn::Mul(c[ch], total);
    }
    for (int k = 0; k < 2 * kTaps; ++k) {
      hn::Vec<decltype(d)> s[4];
      auto d2 = hn::Zero(d);
      for (int ch = 0; ch < channels; ++ch) {
        s[ch] = hn::LoadU(d, t.side[size_t(k)][size_t(ch)] + x);
        const auto diff = hn::Sub(s[ch], c[ch]);
        d2 = hn::MulAdd(diff, diff, d2);
      }
      const auto near = hn::Sub(one, hn::Min(hn::Mul(hn::Sqrt(d2), f), one));
      const auto w = hn::Mul(hn::Set(d, sideWeight(k)), near);
      total = hn::Add(total, w);
      for (int ch = 0; ch < channels; ++ch)
        sum[ch] = hn::MulAdd(s[ch], w, sum[ch]);
    }
    const auto inv = hn::Div(one, total);
    for (int ch = 0; ch < channels; ++ch)
      hn::StoreU(hn::Mul(sum[ch], inv), d, out[size_t(ch)] + x);
  }
  return x;
}

// Opaque pixels into planes of 0..1 floats (r, g, b); returns how many it did.
int toPlanesVector(const uint32_t *src, int width, float *r, float *g, float *b) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const int n = int(hn::Lanes(d));
  const auto byte = hn::Set(di, 0xff);
  const auto scale = hn::Set(d, 1.f / 255.f);
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    hn::StoreU(hn::Mul(hn::ConvertTo(d, hn::And(hn::ShiftRight<16>(p), byte)), scale), d, r + x);
    hn::StoreU(hn::Mul(hn::ConvertTo(d, hn::And(hn::ShiftRight<8>(p), byte)), scale), d, g + x);
    hn::StoreU(hn::Mul(hn::ConvertTo(d, hn::And(p, byte)), scale), d, b + x);
  }
  return x;
}

// Planes of 0..1 floats back to opaque pixels; returns how many it did.
int fromPlanesVector(const float *r, const float *g, const float *b, int width, uint32_t *dst) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const int n = int(hn::Lanes(d));
  const auto zero = hn::Zero(d), one = hn::Set(d, 1.f), top = hn::Set(d, 255.f),
             half = hn::Set(d, 0.5f);
  auto level = [&](hn::Vec<decltype(d)> v) {
    return hn::ConvertTo(di, hn::Add(hn::Mul(hn::Min(hn::Max(v, zero), one), top), half));
  };
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::Or(
        hn::Or(hn::Set(di, int32_t(0xff000000u)), hn::ShiftLeft<16>(level(hn::LoadU(d, r + x)))),
        hn::Or(hn::ShiftLeft<8>(level(hn::LoadU(d, g + x))), level(hn::LoadU(d, b + x))));
    hn::StoreU(p, di, reinterpret_cast<int32_t *>(dst + x));
  }
  return x;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

#include <algorithm>
#include <cmath>

namespace parvello {

HWY_EXPORT(smoothRowVector);
HWY_EXPORT(toPlanesVector);
HWY_EXPORT(fromPlanesVector);

namespace {

void smoothRow(const Taps &t, const std::array<float *, 4> &out, int width, int channels,
               float factor) {
  const int done =
      Simd::enabled() ? HWY_DYNAMIC_DISPATCH(smoothRowVector)(t, out, width, channels, factor) : 0;
  for (int x = done; x < width; ++x) {
    float c[4], sum[4], total = kCentreWeight;
    for (int ch = 0; ch < channels; ++ch) {
      c[ch] = t.centre[size_t(ch)][x];
      sum[ch] = c[ch] * kCentreWeight;
    }
    for (int k = 0; k < 2 * kTaps; ++k) {
      float d2 = 0.f, s[4];
      for (int ch = 0; ch < channels; ++ch) {
        s[ch] = t.side[size_t(k)][size_t(ch)][x];
        d2 += (s[ch] - c[ch]) * (s[ch] - c[ch]);
      }
      const float w = sideWeight(k) * (1.f - std::min(std::sqrt(d2) * factor, 1.f));
      total += w;
      for (int ch = 0; ch < channels; ++ch)
        sum[ch] += s[ch] * w;
    }
    const float inv = 1.f / total;
    for (int ch = 0; ch < channels; ++ch)
      out[size_t(ch)][x] = sum[ch] * inv;
  }
}

// Planar float channels (0..1, gamma-encoded, unpremultiplied) of a picture,
// in memory borrowed for the call.
struct Planes {
  int width = 0, height = 0, channels = 3;
  float *data = nullptr; // channel-major: channel c row y at (c * height + y) * width
  float *row(int c, int y) const {
    return data + (size_t(c) * size_t(height) + size_t(y)) * size_t(width);
  }
};

} // namespace

Image SkinSmoothingFilter::apply(const Image &source) const {
  if (source.isNull())
    return Image();
  const QImage &src = source.qimage();
  const int w = src.width(), h = src.height();
  const int step = std::max(1, int(std::lround(spacing_)));
  const float factor = std::max(0.f, distanceFactor_);
  QImage result = PixelBufferPool::shared().image(src.size());
  if (result.isNull())
    return Image();
  // Alpha needs its own plane only when some pixel is translucent.
  const bool opaque =
      std::all_of(reinterpret_cast<const QRgb *>(src.constBits()),
                  reinterpret_cast<const QRgb *>(src.constBits()) + size_t(w) * size_t(h),
                  [](QRgb p) { return qAlpha(p) == 255; });
  const int channels = opaque ? 3 : 4;
  const size_t planeFloats = size_t(channels) * size_t(w) * size_t(h);
  const ScratchBuffer inBuffer(planeFloats), midBuffer(planeFloats);
  const Planes in{w, h, channels, inBuffer.data()}, mid{w, h, channels, midBuffer.data()};
  const bool vector = Simd::enabled();

  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const uint32_t *>(src.constScanLine(y));
      float *r = in.row(0, y), *g = in.row(1, y), *b = in.row(2, y);
      float *a = opaque ? nullptr : in.row(3, y);
      const int done = vector && opaque ? HWY_DYNAMIC_DISPATCH(toPlanesVector)(s, w, r, g, b) : 0;
      for (int x = done; x < w; ++x) {
        const QRgb p = opaque ? s[x] : qUnpremultiply(s[x]);
        r[x] = qRed(p) * (1.f / 255.f);
        g[x] = qGreen(p) * (1.f / 255.f);
        b[x] = qBlue(p) * (1.f / 255.f);
        if (a)
          a[x] = qAlpha(p) * (1.f / 255.f);
      }
    }
  });

  // Vertical pass: taps are whole rows, clamped at the top and bottom.
  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Taps t{};
      std::array<float *, 4> out{};
      for (int c = 0; c < channels; ++c) {
        t.centre[size_t(c)] = in.row(c, y);
        out[size_t(c)] = mid.row(c, y);
        for (int k = 0; k < 2 * kTaps; ++k) {
          const int offset = (k < kTaps ? k - kTaps : k - kTaps + 1) * step;
          t.side[size_t(k)][size_t(c)] = in.row(c, std::clamp(y + offset, 0, h - 1));
        }
      }
      smoothRow(t, out, w, channels, factor);
    }
  });

  // Horizontal pass over rows padded with their edge values, then back to
  // premultiplied bytes.
  uchar *bits = result.bits();
  const qsizetype stride = result.bytesPerLine();
  const int pad = kTaps * step;
  Parallel::forRows(h, [&](int begin, int end) {
    const ScratchBuffer paddedBuffer(size_t(channels) * size_t(w + 2 * pad)),
        smoothedBuffer(size_t(channels) * size_t(w));
    for (int y = begin; y < end; ++y) {
      Taps t{};
      std::array<float *, 4> out{};
      for (int c = 0; c < channels; ++c) {
        float *row = paddedBuffer.data() + size_t(c) * size_t(w + 2 * pad);
        const float *m = mid.row(c, y);
        std::fill(row, row + pad, m[0]);
        std::copy(m, m + w, row + pad);
        std::fill(row + pad + w, row + 2 * pad + w, m[w - 1]);
        t.centre[size_t(c)] = row + pad;
        out[size_t(c)] = smoothedBuffer.data() + size_t(c) * size_t(w);
        for (int k = 0; k < 2 * kTaps; ++k) {
          const int offset = (k < kTaps ? k - kTaps : k - kTaps + 1) * step;
          t.side[size_t(k)][size_t(c)] = row + pad + offset;
        }
      }
      smoothRow(t, out, w, channels, factor);
      auto *d = reinterpret_cast<uint32_t *>(bits + y * stride);
      const float *r = out[0], *g = out[1], *b = out[2], *a = out[3];
      const int done = vector && opaque ? HWY_DYNAMIC_DISPATCH(fromPlanesVector)(r, g, b, w, d) : 0;
      auto byte = [](float v) { return int(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
      for (int x = done; x < w; ++x) {
        const QRgb p = qRgba(byte(r[x]), byte(g[x]), byte(b[x]), a ? byte(a[x]) : 255);
        d[x] = a ? qPremultiply(p) : p;
      }
    }
  });
  return Image(result, source.scale());
}

} // namespace parvello

#endif // HWY_ONCE
