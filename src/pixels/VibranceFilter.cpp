// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/VibranceFilter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/VibranceFilter.h"

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Whole vectors of opaque pixels from the start of a row, as the scalar path
// computes them; stops at the first vector with a translucent pixel and
// returns how many pixels it did.
int vibranceRow(const uint32_t *src, uint32_t *dst, int width, float k) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const int n = int(hn::Lanes(d));
  const auto alphaBits = hn::Set(di, int32_t(0xff000000u));
  const auto byte = hn::Set(di, 0xff);
  const auto third = hn::Set(d, 1.f / 3.f), half = hn::Set(d, 0.5f), amountPerLevel = hn::Set(d, k);
  const auto zero = hn::Zero(d), top = hn::Set(d, 255.f);
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    if (!hn::AllTrue(di, hn::Eq(hn::And(p, alphaBits), alphaBits)))
      break;
    const auto r = hn::ConvertTo(d, hn::And(hn::ShiftRight<16>(p), byte));
    const auto g = hn::ConvertTo(d, hn::And(hn::ShiftRight<8>(p), byte));
    const auto b = hn::ConvertTo(d, hn::And(p, byte));
    const auto mx = hn::Max(hn::Max(r, g), b);
    const auto amount =
        hn::Mul(hn::Sub(mx, hn::Mul(hn::Add(hn::Add(r, g), b), third)), amountPerLevel);
    auto mix = [&](hn::Vec<decltype(d)> c) {
      const auto v = hn::Add(hn::Add(c, hn::Mul(hn::Sub(mx, c), amount)), half);
      return hn::ConvertTo(di, hn::Min(hn::Max(v, zero), top));
    };
    const auto out = hn::Or(hn::Or(alphaBits, hn::ShiftLeft<16>(mix(r))),
                            hn::Or(hn::ShiftLeft<8>(mix(g)), mix(b)));
    hn::StoreU(out, di, reinterpret_cast<int32_t *>(dst + x));
  }
  return x;
}

int vibranceLanes() {
  return int(hn::Lanes(hn::ScalableTag<float>()));
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/Simd.h"

#include <algorithm>

namespace parvello {

HWY_EXPORT(vibranceRow);
HWY_EXPORT(vibranceLanes);

namespace {

// One pixel, any alpha: the scalar path.
inline QRgb vibrancePixel(QRgb in, float k) {
  const int a = qAlpha(in);
  const QRgb p = a == 255 ? in : qUnpremultiply(in);
  const float r = float(qRed(p)), g = float(qGreen(p)), b = float(qBlue(p));
  const float mx = std::max({r, g, b});
  const float amount = (mx - (r + g + b) * (1.f / 3.f)) * k;
  auto mix = [&](float c) {
    const float v = c + (mx - c) * amount + 0.5f;
    return int(v < 0.f ? 0.f : (v > 255.f ? 255.f : v));
  };
  const QRgb o = qRgba(mix(r), mix(g), mix(b), a);
  return a == 255 ? o : qPremultiply(o);
}

} // namespace

Image VibranceFilter::apply(const Image &source) const {
  if (source.isNull())
    return Image();
  if (vibrance_ == 0.f)
    return source;
  const QImage &src = source.qimage();
  QImage out = PixelBufferPool::shared().image(src.size());
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  const float k = -3.f * vibrance_ / 255.f; // amount per 8-bit level of (max - avg)
  const bool vector = Simd::enabled();
  const int lanes = vector ? HWY_DYNAMIC_DISPATCH(vibranceLanes)() : 1;
  const int w = src.width();
  Parallel::forRows(src.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
      auto *d = reinterpret_cast<QRgb *>(bits + y * stride);
      for (int x = 0; x < w;) {
        if (vector)
          x += HWY_DYNAMIC_DISPATCH(vibranceRow)(s + x, d + x, w - x, k);
        // A vector with translucent pixels, or the row's tail.
        for (const int stop = std::min(w, x + lanes); x < stop; ++x)
          d[x] = vibrancePixel(s[x], k);
      }
    }
  });
  return Image(out, source.scale());
}

} // namespace parvello

#endif // HWY_ONCE
