// Compiled once per instruction set: the vector kernel sits between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/GraySegmentFilter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/GraySegmentFilter.h"

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Whole vectors from the start of a row, as the scalar path computes them
// (the mask's level is the red channel of its pixels); returns how many
// pixels it did.
int splashRow(const uint32_t *src, const uint32_t *mask, uint32_t *dst, int width) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const int n = int(hn::Lanes(d));
  const auto opaque = hn::Set(di, int32_t(0xff000000u));
  const auto byte = hn::Set(di, 0xff);
  const auto perLevel = hn::Set(d, 1.f / 255.f), half = hn::Set(d, 0.5f);
  const auto zero = hn::Zero(d), top = hn::Set(d, 255.f);
  const auto kr = hn::Set(d, 0.299f), kg = hn::Set(d, 0.587f), kb = hn::Set(d, 0.114f);
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    const auto level = hn::And(
        hn::ShiftRight<16>(hn::LoadU(di, reinterpret_cast<const int32_t *>(mask + x))), byte);
    const auto r = hn::ConvertTo(d, hn::And(hn::ShiftRight<16>(p), byte));
    const auto g = hn::ConvertTo(d, hn::And(hn::ShiftRight<8>(p), byte));
    const auto b = hn::ConvertTo(d, hn::And(p, byte));
    const auto mk = hn::Mul(hn::ConvertTo(d, level), perLevel);
    const auto luma = hn::Add(hn::Add(hn::Mul(kr, r), hn::Mul(kg, g)), hn::Mul(kb, b));
    auto mix = [&](hn::Vec<decltype(d)> c) {
      const auto v = hn::Add(hn::Add(luma, hn::Mul(hn::Sub(c, luma), mk)), half);
      return hn::ConvertTo(di, hn::Min(hn::Max(v, zero), top));
    };
    const auto out =
        hn::Or(hn::Or(opaque, hn::ShiftLeft<16>(mix(r))), hn::Or(hn::ShiftLeft<8>(mix(g)), mix(b)));
    hn::StoreU(hn::IfThenZeroElse(hn::Eq(level, hn::Zero(di)), out), di,
               reinterpret_cast<int32_t *>(dst + x));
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

#include "pixels/BilinearScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace parvello {

HWY_EXPORT(splashRow);

namespace {

// Rows of the scaled mask made at a time: enough to spread the cost of
// placing the columns, few enough to stay in the outer caches while the
// photo's rows read them.
constexpr int kBandRows = 128;

// One pixel: the scalar path.
inline QRgb splashPixel(QRgb s, uchar level) {
  // A dropped pixel is transparent black: a premultiplied pixel cannot keep
  // colour at zero alpha.
  if (level == 0)
    return 0;
  const float mk = level * (1.f / 255.f);
  const float r = float(qRed(s)), g = float(qGreen(s)), b = float(qBlue(s));
  const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
  auto mix = [&](float c) { return int(std::clamp(luma + (c - luma) * mk + 0.5f, 0.f, 255.f)); };
  return qRgb(mix(r), mix(g), mix(b));
}

} // namespace

Image GraySegmentFilter::outputImage() const {
  if (inputImage.isNull() || maskImage.isNull())
    return Image();
  const QImage &photo = inputImage.qimage();
  const QImage &mask = maskImage.qimage();
  const int w = photo.width(), h = photo.height();
  QImage out = PixelBufferPool::shared().image(photo.size());
  if (out.isNull())
    return Image();

  // The mask scaled by f about the bottom-left corner and sampled at the
  // photo's pixel centres, a band of rows at a time. Inside the scaled mask
  // its edge pixels repeat; photo rows above it read 0.
  const cv::Mat maskPixels(mask.height(), mask.width(), CV_8UC4,
                           const_cast<uchar *>(mask.constBits()), size_t(mask.bytesPerLine()));
  const double f = double(w) / mask.width();
  const double maskTop = h - f * mask.height();
  const int firstMasked = std::clamp(int(std::ceil(maskTop - 0.5)), 0, h);
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  const bool vector = Simd::enabled();
  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < std::min(end, firstMasked); ++y)
      std::memset(bits + y * stride, 0, size_t(w) * 4);
    // The thread's own, kept for the next band: each band is made in its
    // rows (one float's room per pixel).
    const ScratchBuffer bandMemory(size_t(w) * kBandRows);
    const cv::Mat bandRows(kBandRows, w, CV_8UC4, bandMemory.data());
    for (int from = std::max(begin, firstMasked); from < end; from += kBandRows) {
      const int rows = std::min(kBandRows, end - from);
      cv::Mat band = bandRows.rowRange(0, rows);
      BilinearScale::run(maskPixels, f, f, 0, maskTop - from, cv::Size(w, rows), band);
      for (int i = 0; i < rows; ++i) {
        const int y = from + i;
        const auto *s = reinterpret_cast<const QRgb *>(photo.constScanLine(y));
        const auto *k = band.ptr<uint32_t>(i);
        auto *d = reinterpret_cast<QRgb *>(bits + y * stride);
        int x = vector ? HWY_DYNAMIC_DISPATCH(splashRow)(s, k, d, w) : 0;
        for (; x < w; ++x)
          d[x] = splashPixel(s[x], uchar(qRed(k[x])));
      }
    }
  });
  return Image(out, inputImage.scale());
}

} // namespace parvello

#endif // HWY_ONCE
