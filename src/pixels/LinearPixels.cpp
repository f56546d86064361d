// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/LinearPixels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/ColorSpace.h"
#include "pixels/LinearPixels.h"
#include "pixels/SrgbLevels-inl.h"

#ifndef PARVELLO_LINEAR_DECODE
#define PARVELLO_LINEAR_DECODE
namespace parvello::srgb {

// The linear value of 8-bit levels for vectors, where a lookup in the exact
// table costs a gather per channel: below kDecodeLinearEnd the curve's
// straight part, above a polynomial in the level / 255 that stays within
// 7e-7 of the exact value (a thousandth of the smallest level step).
constexpr float kDecodeLinearEnd = 0.04045f;
constexpr float kDecodeSlope = 1.f / 12.92f;
constexpr float kDecode[9] = {0.0008541080592f, 0.03533789433f, 0.4846154713f,
                              0.8687069996f,    -0.8907226691f, 1.000456141f,
                              -0.7955474487f,   0.3723851388f,  -0.07608616268f};

} // namespace parvello::srgb
#endif

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

namespace {

// Encodes lanes of premultiplied linear colour c (alpha a, both as stored)
// exactly as LinearPixels::encodeRow's scalar path does.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void encodeBlock(D d, V c0, V c1, V c2, V a, uint32_t *dst) {
  const hn::RebindToSigned<D> di;
  const hn::RebindToUnsigned<D> du;
  const V zero = hn::Zero(d), one = hn::Set(d, 1.f), half = hn::Set(d, 0.5f);
  // The 8-bit sRGB level of linear values (clamped to 0..1), as srgb::level.
  auto level = [&](V u) { return srgbLevels(d, hn::Min(hn::Max(u, zero), one)); };
  a = hn::Min(hn::Max(a, zero), one);
  const auto a8 = hn::ConvertTo(di, hn::Add(hn::Mul(a, hn::Set(d, 255.f)), half));
  const auto opaque = hn::Eq(a8, hn::Set(di, 255));
  hn::Vec<decltype(di)> pixel;
  if (hn::AllTrue(di, opaque)) {
    // Opaque pixels are encoded as they are.
    pixel = hn::Or(hn::Or(level(c0), hn::ShiftLeft<8>(level(c1))),
                   hn::Or(hn::ShiftLeft<16>(level(c2)), hn::Set(di, int32_t(0xff000000u))));
  } else {
    // Others are unpremultiplied first (fully transparent ones come out as
    // zero whatever the scale), encoded, then premultiplied by their 8-bit
    // alpha.
    const V a255 = hn::ConvertTo(d, a8);
    const V scale = hn::IfThenElse(hn::RebindMask(d, opaque), one,
                                   hn::Div(one, hn::Max(a, hn::Set(d, 1e-30f))));
    auto channel = [&](V c) {
      const auto encoded = level(hn::Mul(c, scale));
      const auto premultiplied = hn::ConvertTo(
          di, hn::Add(hn::Mul(hn::Mul(hn::ConvertTo(d, encoded), a255), hn::Set(d, 1.f / 255.f)),
                      half));
      return hn::IfThenElse(opaque, encoded, premultiplied);
    };
    pixel = hn::Or(hn::Or(channel(c0), hn::ShiftLeft<8>(channel(c1))),
                   hn::Or(hn::ShiftLeft<16>(channel(c2)), hn::ShiftLeft<24>(a8)));
    pixel = hn::IfThenZeroElse(hn::Eq(a8, hn::Zero(di)), pixel);
  }
  hn::StoreU(hn::BitCast(du, pixel), du, dst);
}

// The linear values of the 8-bit levels in bits [Shift, Shift + 8) of
// pixels p, as srgb::kDecode describes.
template <int Shift, class D, class VI> HWY_INLINE hn::Vec<D> decodeLevels(D d, VI p) {
  const hn::RebindToSigned<D> di;
  const auto x = hn::Mul(hn::ConvertTo(d, hn::And(hn::ShiftRight<Shift>(p), hn::Set(di, 0xff))),
                         hn::Set(d, 1.f / 255.f));
  auto curve = hn::Set(d, srgb::kDecode[8]);
  for (int k = 7; k >= 0; --k)
    curve = hn::MulAdd(curve, x, hn::Set(d, srgb::kDecode[k]));
  return hn::IfThenElse(hn::Le(x, hn::Set(d, srgb::kDecodeLinearEnd)),
                        hn::Mul(x, hn::Set(d, srgb::kDecodeSlope)), curve);
}

} // namespace

// Scans the leading whole vectors of a row: clears `opaque` if one of their
// pixels is not, `grey` if one has unequal colour channels; returns how many
// pixels it scanned.
int scanRowVector(const uint32_t *src, int width, bool &opaque, bool &grey) {
  const hn::ScalableTag<uint32_t> du;
  const int n = int(hn::Lanes(du));
  // Nonzero where alpha is below 255, and where the channels differ.
  auto translucent = hn::Zero(du), colour = hn::Zero(du);
  const auto low16 = hn::Set(du, 0xffffu);
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(du, src + x);
    translucent = hn::Or(translucent, hn::ShiftRight<24>(hn::Not(p)));
    colour = hn::Or(colour, hn::And(hn::Xor(p, hn::ShiftRight<8>(p)), low16));
  }
  const auto zero = hn::Zero(du);
  opaque = opaque && hn::AllTrue(du, hn::Eq(translucent, zero));
  grey = grey && hn::AllTrue(du, hn::Eq(colour, zero));
  return x;
}

// Encodes the leading whole vectors of a row; returns how many pixels it did.
int encodeRowVector(const float *s, int cn, int width, uint32_t *dst, const float *colAlpha,
                    float rowAlpha) {
  const hn::ScalableTag<float> d;
  const int n = int(hn::Lanes(d));
  const auto rowA = hn::Set(d, rowAlpha);
  int x = 0;
  for (; x + n <= width; x += n) {
    hn::Vec<decltype(d)> c0, c1, c2, a;
    if (cn == 4) {
      hn::LoadInterleaved4(d, s + 4 * x, c0, c1, c2, a);
    } else {
      if (cn == 3)
        hn::LoadInterleaved3(d, s + 3 * x, c0, c1, c2);
      else
        c0 = c1 = c2 = hn::LoadU(d, s + x);
      a = colAlpha ? hn::Mul(hn::LoadU(d, colAlpha + x), rowA) : rowA;
    }
    encodeBlock(d, c0, c1, c2, a, dst + x);
  }
  return x;
}

// Decodes the leading whole vectors of an opaque row into contiguous
// channels (1 or 3 per pixel); returns how many pixels it did.
int decodeOpaqueRowVector(const uint32_t *src, int cn, int width, float *dst) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const int n = int(hn::Lanes(d));
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    const auto b = decodeLevels<0>(d, p);
    if (cn == 1)
      hn::StoreU(b, d, dst + x);
    else
      hn::StoreInterleaved3(b, decodeLevels<8>(d, p), decodeLevels<16>(d, p), d, dst + 3 * x);
  }
  return x;
}

// Sharpens the leading whole vectors of an opaque row (1 or 3 channels) and
// encodes them; returns how many pixels it did.
int sharpenOpaqueRowVector(const uint32_t *src, const float *blurred, int cn, int width,
                           float amount, uint32_t *dst) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const int n = int(hn::Lanes(d));
  const auto k = hn::Set(d, amount), one = hn::Set(d, 1.f);
  // in + amount (in - blurred)
  auto sharpen = [&](auto in, auto blur) { return hn::MulAdd(k, hn::Sub(in, blur), in); };
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    if (cn == 1) {
      const auto v = sharpen(decodeLevels<0>(d, p), hn::LoadU(d, blurred + x));
      encodeBlock(d, v, v, v, one, dst + x);
      continue;
    }
    hn::Vec<decltype(d)> b0, b1, b2;
    hn::LoadInterleaved3(d, blurred + 3 * x, b0, b1, b2);
    encodeBlock(d, sharpen(decodeLevels<0>(d, p), b0), sharpen(decodeLevels<8>(d, p), b1),
                sharpen(decodeLevels<16>(d, p), b2), one, dst + x);
  }
  return x;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/Simd.h"

#include <atomic>

namespace parvello {

HWY_EXPORT(scanRowVector);
HWY_EXPORT(encodeRowVector);
HWY_EXPORT(decodeOpaqueRowVector);
HWY_EXPORT(sharpenOpaqueRowVector);

LinearPixels::Layout LinearPixels::layoutFor(const QImage &image) {
  std::atomic<bool> opaque = true, grey = true;
  const int w = image.width();
  Parallel::forRows(image.height(), [&](int begin, int end) {
    bool o = true, g = true;
    const auto scan = Simd::enabled() ? HWY_DYNAMIC_DISPATCH(scanRowVector) : nullptr;
    for (int y = begin; y < end && (o || g); ++y) {
      const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
      for (int x = scan ? scan(row, w, o, g) : 0; x < w; ++x) {
        const QRgb p = row[x];
        o &= qAlpha(p) == 255;
        g &= qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
      }
    }
    if (!o)
      opaque = false;
    if (!g)
      grey = false;
  });
  if (!opaque)
    return Layout::Rgba;
  return grey ? Layout::Grey : Layout::Rgb;
}

void LinearPixels::decodeRow(const QRgb *src, int width, Layout layout, float *d, int stride) {
  const float *lin = ColorSpace::toLinear8();
  const auto *s = reinterpret_cast<const uchar *>(src);
  int x = 0;
  if (layout != Layout::Rgba && stride == channels(layout) && Simd::enabled())
    x = HWY_DYNAMIC_DISPATCH(decodeOpaqueRowVector)(src, stride, width, d);
  switch (layout) {
  case Layout::Grey:
    for (; x < width; ++x)
      d[x * stride] = lin[s[4 * x]];
    break;
  case Layout::Rgb:
    for (; x < width; ++x) {
      float *p = d + x * stride;
      p[0] = lin[s[4 * x]];
      p[1] = lin[s[4 * x + 1]];
      p[2] = lin[s[4 * x + 2]];
    }
    break;
  case Layout::Rgba:
    for (; x < width; ++x) {
      const QRgb u = qUnpremultiply(src[x]);
      const float a = float(qAlpha(u)) * (1.f / 255.f);
      float *p = d + x * stride;
      p[0] = lin[qBlue(u)] * a;
      p[1] = lin[qGreen(u)] * a;
      p[2] = lin[qRed(u)] * a;
      p[3] = a;
    }
    break;
  }
}

void LinearPixels::decodeBand(const QImage &image, int row, int count, int x0, int x1,
                              Layout layout, float *dst, int bandRows) {
  const int cn = channels(layout);
  for (int i = 0; i < count; ++i)
    decodeRow(reinterpret_cast<const QRgb *>(image.constScanLine(row + i)) + x0, x1 - x0, layout,
              dst + i * cn, bandRows * cn);
}

namespace {

// One premultiplied output channel from a linear premultiplied value.
inline uchar encodeChannel(float c, float invA, float a255) {
  return uchar(float(srgb::level(c * invA)) * a255 * (1.f / 255.f) + 0.5f);
}

} // namespace

void LinearPixels::encodeRow(const float *s, int cn, int width, QRgb *dst, const float *colAlpha,
                             float rowAlpha) {
  const int done =
      Simd::enabled() ? HWY_DYNAMIC_DISPATCH(encodeRowVector)(s, cn, width, dst, colAlpha, rowAlpha)
                      : 0;
  auto *d = reinterpret_cast<uchar *>(dst);
  for (int x = done; x < width; ++x) {
    float a = cn == 4 ? s[4 * x + 3] : (colAlpha ? colAlpha[x] * rowAlpha : rowAlpha);
    a = a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
    const uchar a8 = uchar(a * 255.f + 0.5f);
    if (a8 == 0) {
      dst[x] = 0;
      continue;
    }
    const float a255 = float(a8);
    const float invA = 1.f / a;
    if (cn == 1) {
      const uchar v = a8 == 255 ? uchar(srgb::level(s[x])) : encodeChannel(s[x], invA, a255);
      d[4 * x] = d[4 * x + 1] = d[4 * x + 2] = v;
    } else if (a8 == 255) {
      for (int c = 0; c < 3; ++c)
        d[4 * x + c] = uchar(srgb::level(s[cn * x + c]));
    } else {
      for (int c = 0; c < 3; ++c)
        d[4 * x + c] = encodeChannel(s[cn * x + c], invA, a255);
    }
    d[4 * x + 3] = a8;
  }
}

void LinearPixels::sharpenRow(const QRgb *src, const float *blurred, Layout layout, int width,
                              float amount, QRgb *dst) {
  const int cn = channels(layout);
  int x = 0;
  if (layout != Layout::Rgba && Simd::enabled())
    x = HWY_DYNAMIC_DISPATCH(sharpenOpaqueRowVector)(src, blurred, cn, width, amount, dst);
  // The rest a piece at a time.
  constexpr int kPiece = 64;
  std::array<float, kPiece * 4> in;
  for (; x < width; x += kPiece) {
    const int n = std::min(kPiece, width - x);
    const float *b = blurred + x * cn;
    decodeRow(src + x, n, layout, in.data(), cn);
    for (int i = 0; i < n * cn; ++i)
      in[size_t(i)] += amount * (in[size_t(i)] - b[i]);
    encodeRow(in.data(), cn, n, dst + x);
  }
}

} // namespace parvello

#endif // HWY_ONCE
