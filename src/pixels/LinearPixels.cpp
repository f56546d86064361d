// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/LinearPixels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/ColorSpace.h"
#include "pixels/LinearPixels.h"

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

namespace {

// Encodes lanes of premultiplied linear colour c (alpha a, both as stored)
// exactly as LinearPixels::encodeRow's scalar path does.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void encodeBlock(D d, V c0, V c1, V c2, V a, const uint8_t *table, uint32_t *dst) {
  const hn::RebindToSigned<D> di;
  const hn::RebindToUnsigned<D> du;
  const V zero = hn::Zero(d), one = hn::Set(d, 1.f), half = hn::Set(d, 0.5f);
  const auto *base = reinterpret_cast<const int32_t *>(table);
  // The 8-bit sRGB level of linear values (clamped to 0..1).
  auto level = [&](V u) {
    u = hn::Min(hn::Max(u, zero), one);
    const auto index =
        hn::ConvertTo(di, hn::Add(hn::Mul(u, hn::Set(d, float(ColorSpace::kEncodeSteps))), half));
    return hn::And(hn::GatherOffset(di, base, index), hn::Set(di, 0xff));
  };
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
  const uint8_t *table = ColorSpace::encodeTable();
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
    encodeBlock(d, c0, c1, c2, a, table, dst + x);
  }
  return x;
}

// Decodes the leading whole vectors of an opaque row into contiguous
// channels (1 or 3 per pixel); returns how many pixels it did.
int decodeOpaqueRowVector(const uint32_t *src, int cn, int width, float *dst) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const int n = int(hn::Lanes(d));
  const float *lin = ColorSpace::toLinear8();
  const auto mask = hn::Set(di, 0xff);
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    const auto b = hn::GatherIndex(d, lin, hn::And(p, mask));
    if (cn == 1) {
      hn::StoreU(b, d, dst + x);
      continue;
    }
    const auto g = hn::GatherIndex(d, lin, hn::And(hn::ShiftRight<8>(p), mask));
    const auto r = hn::GatherIndex(d, lin, hn::And(hn::ShiftRight<16>(p), mask));
    hn::StoreInterleaved3(b, g, r, d, dst + 3 * x);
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

namespace {

// One premultiplied output channel from a linear premultiplied value.
inline uchar encodeChannel(float c, float invA, float a255, const uint8_t *table) {
  return uchar(float(ColorSpace::toSrgb8(c * invA, table)) * a255 * (1.f / 255.f) + 0.5f);
}

} // namespace

void LinearPixels::encodeRow(const float *s, int cn, int width, QRgb *dst, const float *colAlpha,
                             float rowAlpha) {
  const uint8_t *table = ColorSpace::encodeTable();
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
      const uchar v =
          a8 == 255 ? ColorSpace::toSrgb8(s[x], table) : encodeChannel(s[x], invA, a255, table);
      d[4 * x] = d[4 * x + 1] = d[4 * x + 2] = v;
    } else if (a8 == 255) {
      for (int c = 0; c < 3; ++c)
        d[4 * x + c] = ColorSpace::toSrgb8(s[cn * x + c], table);
    } else {
      for (int c = 0; c < 3; ++c)
        d[4 * x + c] = encodeChannel(s[cn * x + c], invA, a255, table);
    }
    d[4 * x + 3] = a8;
  }
}

} // namespace parvello

#endif // HWY_ONCE
