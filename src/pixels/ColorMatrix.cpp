// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
// Also for AVX-512 with byte permutes (VBMI), which decode without gathers.
#define HWY_WANT_AVX3_DL
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/ColorMatrix.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/ColorMatrix.h"
#include "pixels/ColorSpace.h"
#include "pixels/SrgbLevels-inl.h"

#include <cstdint>

// Declared once, however often this file is compiled.
#ifndef PARVELLO_COLOR_MATRIX_ROW
#define PARVELLO_COLOR_MATRIX_ROW
namespace parvello {

// One row's work: the transform (or three channel tables), the curves of the
// space and the row's gain.
struct ColorMatrixRow {
  const float *m;              // 12 coefficients, row-major
  const uint8_t *tables;       // per-channel mode: 3 x 256 (+ padding) bytes, blue first
  const uint16_t *shared;      // the same table for all three channels, as words, or null
  const float *decode;         // 256 entries
  const uint8_t *decodePlanes; // byte k of every decode entry in plane k: 4 x 256 bytes
  const uint8_t *encode;       // kEncodeSteps + 1 entries (+ padding)
  const float *gain;           // per pixel, or null
  bool gamma;                  // the curves are level / 255 and its rounding: computed, not read
  bool identity;               // m is the identity
};

} // namespace parvello
#endif

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Permutes of 16- and 32-bit lanes across registers (AVX-512), and of bytes
// (AVX-512 VBMI).
#undef PARVELLO_WORD_PERMUTES
#undef PARVELLO_BYTE_PERMUTES
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
#define PARVELLO_WORD_PERMUTES 1
#else
#define PARVELLO_WORD_PERMUTES 0
#endif
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3_DL
#define PARVELLO_BYTE_PERMUTES 1
#else
#define PARVELLO_BYTE_PERMUTES 0
#endif

namespace {

// Whether every pixel of p is opaque: alpha 255 puts a pixel at the top of
// the unsigned range.
template <class VI> HWY_INLINE bool opaque(VI p) {
  const hn::DFromV<VI> di;
  const hn::RebindToUnsigned<decltype(di)> du;
  return hn::AllTrue(du, hn::Gt(hn::BitCast(du, p), hn::Set(du, 0xfeffffffu)));
}

// The 8-bit channel at `shift` of each pixel.
template <class DI> HWY_INLINE hn::Vec<DI> channel(DI di, hn::Vec<DI> p, int shift) {
  return hn::And(hn::ShiftRightSame(p, shift), hn::Set(di, 0xff));
}

// One table of 256 words for every colour channel of opaque pixels, in
// registers (sixteen pixels per loop); returns how many pixels it did,
// stopping at the first translucent one. Only on AVX-512: elsewhere the
// caller gathers.
HWY_INLINE int sharedTableRow(const uint16_t *table, const uint32_t *src, uint32_t *dst,
                              int width) {
#if PARVELLO_WORD_PERMUTES
  __m512i t[8];
  for (int i = 0; i < 8; ++i)
    t[i] = _mm512_loadu_si512(table + 32 * i);
  const __m512i alpha = _mm512_set1_epi32(int(0xff000000u));
  const __m512i bit6 = _mm512_set1_epi16(64), bit7 = _mm512_set1_epi16(128);
  auto look = [&](__m256i bytes) {
    const __m512i v = _mm512_cvtepu8_epi16(bytes);
    // The low six bits pick one of 64 entries of each quarter; bits 6 and 7
    // pick the quarter.
    const __m512i q0 = _mm512_permutex2var_epi16(t[0], v, t[1]);
    const __m512i q1 = _mm512_permutex2var_epi16(t[2], v, t[3]);
    const __m512i q2 = _mm512_permutex2var_epi16(t[4], v, t[5]);
    const __m512i q3 = _mm512_permutex2var_epi16(t[6], v, t[7]);
    const __mmask32 upper = _mm512_test_epi16_mask(v, bit6);
    const __m512i lowHalf = _mm512_mask_blend_epi16(upper, q0, q1);
    const __m512i highHalf = _mm512_mask_blend_epi16(upper, q2, q3);
    return _mm512_cvtepi16_epi8(
        _mm512_mask_blend_epi16(_mm512_test_epi16_mask(v, bit7), lowHalf, highHalf));
  };
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m512i p = _mm512_loadu_si512(src + x);
    if (_mm512_cmpneq_epi32_mask(_mm512_and_si512(p, alpha), alpha))
      break;
    const __m512i out = _mm512_inserti64x4(_mm512_castsi256_si512(look(_mm512_castsi512_si256(p))),
                                           look(_mm512_extracti64x4_epi64(p, 1)), 1);
    _mm512_storeu_si512(dst + x, _mm512_or_si512(out, alpha));
  }
  return x;
#else
  (void)table, (void)src, (void)dst, (void)width;
  return 0;
#endif
}

#if PARVELLO_BYTE_PERMUTES
// The decode table as four planes of 256 bytes (byte k of every float in
// plane k), looked up for all 64 bytes of sixteen pixels at once: no
// gathers. The planes are read from memory (the first-level cache) for each
// lookup: kept in sixteen registers they would crowd the encoding's
// constants out of the rest.
class ByteDecoder {
public:
  explicit ByteDecoder(const uint8_t *planes) : planes_(planes) {
    // Bytes 0 and 1 of each pixel's blue and green floats (planes 0 and 1,
    // or 2 and 3), then of its red float.
    alignas(64) uint8_t blueGreen[64], red[64];
    alignas(64) uint16_t join[2][32];
    for (int i = 0; i < 16; ++i) {
      for (int half = 0; half < 2; ++half) {
        blueGreen[2 * i + half] = uint8_t(4 * i + 64 * half);
        blueGreen[32 + 2 * i + half] = uint8_t(4 * i + 1 + 64 * half);
        red[2 * i + half] = red[32 + 2 * i + half] = uint8_t(4 * i + 2 + 64 * half);
      }
      // Float i of the first or the second sixteen words: its low word
      // from the first register, its high word from the second.
      for (int part = 0; part < 2; ++part) {
        join[part][2 * i] = uint16_t(16 * part + i);
        join[part][2 * i + 1] = uint16_t(32 + 16 * part + i);
      }
    }
    pickBlueGreen_ = _mm512_load_si512(blueGreen);
    pickRed_ = _mm512_load_si512(red);
    joinFirst_ = _mm512_load_si512(join[0]);
    joinSecond_ = _mm512_load_si512(join[1]);
  }

  // The linear values of the blue, green and red levels of sixteen pixels.
  HWY_INLINE void decode(__m512i pixels, __m512 &b, __m512 &g, __m512 &r) const {
    // Bit 7 picks the upper 128 entries; the permutes read bits 0 to 6.
    const __mmask64 upper = _mm512_movepi8_mask(pixels);
    auto plane = [&](int k) __attribute__((always_inline)) {
      const uint8_t *t = planes_ + 256 * k;
      auto half = [&](int i) __attribute__((always_inline)) {
        return _mm512_permutex2var_epi8(_mm512_loadu_si512(t + 128 * i), pixels,
                                        _mm512_loadu_si512(t + 128 * i + 64));
      };
      return _mm512_mask_blend_epi8(upper, half(0), half(1));
    };
    const __m512i p0 = plane(0), p1 = plane(1), p2 = plane(2), p3 = plane(3);
    const __m512i lowBlueGreen = _mm512_permutex2var_epi8(p0, pickBlueGreen_, p1);
    const __m512i highBlueGreen = _mm512_permutex2var_epi8(p2, pickBlueGreen_, p3);
    const __m512i lowRed = _mm512_permutex2var_epi8(p0, pickRed_, p1);
    const __m512i highRed = _mm512_permutex2var_epi8(p2, pickRed_, p3);
    b = _mm512_castsi512_ps(_mm512_permutex2var_epi16(lowBlueGreen, joinFirst_, highBlueGreen));
    g = _mm512_castsi512_ps(_mm512_permutex2var_epi16(lowBlueGreen, joinSecond_, highBlueGreen));
    r = _mm512_castsi512_ps(_mm512_permutex2var_epi16(lowRed, joinFirst_, highRed));
  }

private:
  const uint8_t *planes_;
  __m512i pickBlueGreen_, pickRed_, joinFirst_, joinSecond_;
};
#endif

#if PARVELLO_BYTE_PERMUTES
// Byte indices for a permute of two registers of levels (one per 32-bit
// lane): pixel i takes red from byte 4i of the first, green from byte 4i of
// the second, and zeros for blue and alpha from byte 4i + 1 of the first.
HWY_INLINE __m512i redGreenPick() {
  alignas(64) uint8_t pick[64];
  for (int i = 0; i < 16; ++i) {
    pick[4 * i] = pick[4 * i + 3] = uint8_t(4 * i + 1);
    pick[4 * i + 1] = uint8_t(64 + 4 * i);
    pick[4 * i + 2] = uint8_t(4 * i);
  }
  return _mm512_load_si512(pick);
}
#endif

// Per-channel byte tables (no cross-channel terms, no gain), gathered.
int perChannelRow(const ColorMatrixRow &r, const uint32_t *src, uint32_t *dst, int width) {
  const hn::ScalableTag<int32_t> di;
  const int n = int(hn::Lanes(di));
  const auto alphaBits = hn::Set(di, int32_t(0xff000000u));
  const auto byte = hn::Set(di, 0xff);
  const auto *t = reinterpret_cast<const int32_t *>(r.tables);
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    if (!opaque(p))
      break;
    const auto b = hn::And(hn::GatherOffset(di, t, channel(di, p, 0)), byte);
    const auto g = hn::And(hn::GatherOffset(di, t + 64, channel(di, p, 8)), byte);
    const auto rr = hn::And(hn::GatherOffset(di, t + 128, channel(di, p, 16)), byte);
    const auto out =
        hn::Or(hn::Or(alphaBits, hn::ShiftLeft<16>(rr)), hn::Or(hn::ShiftLeft<8>(g), b));
    hn::StoreU(out, di, reinterpret_cast<int32_t *>(dst + x));
  }
  return x;
}

// The matrix (and gain) on decoded colour, in the space's curves; whole
// vectors of opaque pixels from the start of the row.
template <bool kGamma, bool kIdentity, bool kGain>
int transformRow(const ColorMatrixRow &r, const uint32_t *src, uint32_t *dst, int width) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  using VF = hn::Vec<decltype(d)>;
  using VI = hn::Vec<decltype(di)>;
  const int n = int(hn::Lanes(d));
  const auto alphaBits = hn::Set(di, int32_t(0xff000000u));
  const auto zero = hn::Zero(d), one = hn::Set(d, 1.f), half = hn::Set(d, 0.5f);
#if PARVELLO_BYTE_PERMUTES
  const __m512i redGreen = redGreenPick();
#endif
  static_assert(ColorSpace::kEncodeSteps == 1 << 14);
  const auto steps = hn::Set(d, float(ColorSpace::kEncodeSteps));
  const auto halfStep = hn::Set(di, ColorSpace::kEncodeSteps / 2);
  const auto reciprocal = hn::Set(d, 1.f / 255.f), perLevel = hn::Set(d, 255.f);
  const float *m = r.m;
  const VF m0 = hn::Set(d, m[0]), m1 = hn::Set(d, m[1]), m2 = hn::Set(d, m[2]),
           m3 = hn::Set(d, m[3]), m4 = hn::Set(d, m[4]), m5 = hn::Set(d, m[5]),
           m6 = hn::Set(d, m[6]), m7 = hn::Set(d, m[7]), m8 = hn::Set(d, m[8]),
           m9 = hn::Set(d, m[9]), m10 = hn::Set(d, m[10]), m11 = hn::Set(d, m[11]);
  // The levels of values clamped to 0..1.
  auto gammaLevel = [&](VF v) __attribute__((always_inline)) {
    // The gamma table's rounding, computed.
    const auto index = srgbTruncate(d, hn::Add(hn::Mul(v, steps), half));
    return hn::ShiftRight<14>(hn::Add(hn::Sub(hn::ShiftLeft<8>(index), index), halfStep));
  };
  const auto linearEnd = hn::Set(d, srgb::kLinearEnd);
  // Opaque pixels of levels 0..255.
  auto pack = [&](VI r, VI g, VI b) __attribute__((always_inline)) {
#if PARVELLO_BYTE_PERMUTES
    // Red and green bytes into place in one permute (with zero bytes
    // beside them), then blue and alpha.
    return hn::Or3(VI{_mm512_permutex2var_epi8(r.raw, redGreen, g.raw)}, b, alphaBits);
#else
    return hn::Or3(hn::Or(alphaBits, hn::ShiftLeft<16>(r)), hn::ShiftLeft<8>(g), b);
#endif
  };
  // Level / 255 in gamma mode: the product and one fused correction step
  // round like the division for every level 0..255 (checked exhaustively).
  auto scaled = [&](VI c) __attribute__((always_inline)) {
    const auto v = hn::ConvertTo(d, c);
#if HWY_NATIVE_FMA
    const auto q = hn::Mul(v, reciprocal);
    return hn::MulAdd(hn::NegMulAdd(q, perLevel, v), reciprocal, q);
#else
    (void)reciprocal;
    return hn::Div(v, perLevel);
#endif
  };
#if PARVELLO_BYTE_PERMUTES
  const ByteDecoder decoder(r.decodePlanes);
#endif
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(di, reinterpret_cast<const int32_t *>(src + x));
    if (!opaque(p))
      break;
    VF R, G, B;
    if constexpr (kGamma) {
      R = scaled(channel(di, p, 16));
      G = scaled(channel(di, p, 8));
      B = scaled(channel(di, p, 0));
    } else {
#if PARVELLO_BYTE_PERMUTES
      decoder.decode(p.raw, B.raw, G.raw, R.raw);
#else
      R = hn::GatherIndex(d, r.decode, channel(di, p, 16));
      G = hn::GatherIndex(d, r.decode, channel(di, p, 8));
      B = hn::GatherIndex(d, r.decode, channel(di, p, 0));
#endif
    }
    VF outR = R, outG = G, outB = B; // the identity (a vignette's) needs no arithmetic
    if constexpr (kGamma) {
      // Rounded as the scalar path rounds, so that both give the same bytes.
      auto row = [&](VF a, VF b, VF c, VF offset) __attribute__((always_inline)) {
        return hn::Add(hn::Add(hn::Add(hn::Mul(a, R), hn::Mul(b, G)), hn::Mul(c, B)), offset);
      };
      outR = row(m0, m1, m2, m3);
      outG = row(m4, m5, m6, m7);
      outB = row(m8, m9, m10, m11);
    } else if constexpr (!kIdentity) {
      // The encoding's bound leaves room for fused rounding.
      outR = hn::MulAdd(m0, R, hn::MulAdd(m1, G, hn::MulAdd(m2, B, m3)));
      outG = hn::MulAdd(m4, R, hn::MulAdd(m5, G, hn::MulAdd(m6, B, m7)));
      outB = hn::MulAdd(m8, R, hn::MulAdd(m9, G, hn::MulAdd(m10, B, m11)));
    }
    if constexpr (kGain) {
      const auto k = hn::LoadU(d, r.gain + x);
      outR = hn::Mul(outR, k);
      outG = hn::Mul(outG, k);
      outB = hn::Mul(outB, k);
    }
    outR = hn::Min(outR, one);
    outG = hn::Min(outG, one);
    outB = hn::Min(outB, one);
    VI out;
    if constexpr (kGamma) {
      out = pack(gammaLevel(hn::Max(outR, zero)), gammaLevel(hn::Max(outG, zero)),
                 gammaLevel(hn::Max(outB, zero)));
    } else if (hn::AllFalse(d, hn::Le(hn::Min(hn::Min(outR, outG), outB), linearEnd))) {
      // No channel on the curve's straight part near black or below zero
      // (most vectors).
      out = pack(srgbLevels<false, true>(d, outR), srgbLevels<false, true>(d, outG),
                 srgbLevels<false, true>(d, outB));
    } else {
      out = pack(srgbLevels<true, true>(d, hn::Max(outR, zero)),
                 srgbLevels<true, true>(d, hn::Max(outG, zero)),
                 srgbLevels<true, true>(d, hn::Max(outB, zero)));
    }
    hn::StoreU(out, di, reinterpret_cast<int32_t *>(dst + x));
  }
  return x;
}

} // namespace

// Transforms whole vectors of opaque pixels from the start of a row; stops
// at the first vector holding a translucent pixel (or too few pixels left)
// and returns how many pixels it did.
int matrixRow(const ColorMatrixRow &r, const uint32_t *src, uint32_t *dst, int width) {
  if (r.shared) {
    const int done = sharedTableRow(r.shared, src, dst, width);
    if (PARVELLO_WORD_PERMUTES)
      return done;
  }
  if (r.tables)
    return perChannelRow(r, src, dst, width);
  if (r.gamma)
    return r.gain ? transformRow<true, false, true>(r, src, dst, width)
                  : transformRow<true, false, false>(r, src, dst, width);
  if (r.identity)
    return r.gain ? transformRow<false, true, true>(r, src, dst, width)
                  : transformRow<false, true, false>(r, src, dst, width);
  return r.gain ? transformRow<false, false, true>(r, src, dst, width)
                : transformRow<false, false, false>(r, src, dst, width);
}

int vectorLanes() {
  return int(hn::Lanes(hn::ScalableTag<float>()));
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace parvello {

HWY_EXPORT(matrixRow);
HWY_EXPORT(vectorLanes);

ColorMatrix ColorMatrix::after(const ColorMatrix &o) const {
  std::array<float, 12> r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = j == 3 ? at(i, 3) : 0.f;
      for (int k = 0; k < 3; ++k)
        sum += at(i, k) * o.at(k, j);
      r[size_t(i * 4 + j)] = sum;
    }
  }
  return ColorMatrix(r);
}

std::array<float, 3> ColorMatrix::map(const std::array<float, 3> &c) const {
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[size_t(i)] = at(i, 0) * c[0] + at(i, 1) * c[1] + at(i, 2) * c[2] + at(i, 3);
  return out;
}

bool ColorMatrix::isPerChannel() const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != j && at(i, j) != 0.f)
        return false;
  return true;
}

namespace {

// Decode and encode tables of one space.
struct Curves {
  const float *decode;
  const uint8_t *decodePlanes;
  const uint8_t *encode;
};

// The bytes of the linear decode table, plane k holding byte k of every
// entry (as the processor stores floats).
const uint8_t *linearDecodePlanes() {
  static const std::array<uint8_t, 4 * 256> planes = [] {
    std::array<uint8_t, 4 * 256> p{};
    const float *decode = ColorSpace::toLinear8();
    for (int v = 0; v < 256; ++v) {
      uint8_t bytes[4];
      std::memcpy(bytes, decode + v, sizeof bytes);
      for (int k = 0; k < 4; ++k)
        p[size_t(256 * k + v)] = bytes[k];
    }
    return p;
  }();
  return planes.data();
}

Curves curves(ColorMatrix::Space space) {
  if (space == ColorMatrix::Space::Linear)
    return {ColorSpace::toLinear8(), linearDecodePlanes(), ColorSpace::encodeTable()};
  static const std::vector<float> decode = [] {
    std::vector<float> t(256);
    for (int i = 0; i < 256; ++i)
      t[size_t(i)] = float(i) / 255.f;
    return t;
  }();
  // Padded like the linear table, for vector reads of four bytes.
  static const std::vector<uint8_t> encode = [] {
    std::vector<uint8_t> t(ColorSpace::kEncodeSteps + 4, 0);
    for (int i = 0; i <= ColorSpace::kEncodeSteps; ++i)
      t[size_t(i)] = uint8_t(std::lround(float(i) * 255.f / ColorSpace::kEncodeSteps));
    return t;
  }();
  return {decode.data(), nullptr, encode.data()};
}

inline int encodeIndex(float v) {
  v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
  return int(v * float(ColorSpace::kEncodeSteps) + 0.5f);
}

// One pixel, any alpha: the scalar path.
inline QRgb transformPixel(const ColorMatrixRow &r, QRgb in, float gain) {
  const int a = qAlpha(in);
  const QRgb p = a == 255 ? in : qUnpremultiply(in);
  QRgb out;
  if (r.tables) {
    out = qRgba(r.tables[512 + qRed(p)], r.tables[256 + qGreen(p)], r.tables[qBlue(p)], a);
  } else {
    const float R = r.decode[qRed(p)], G = r.decode[qGreen(p)], B = r.decode[qBlue(p)];
    const float *m = r.m;
    const int ir = encodeIndex((m[0] * R + m[1] * G + m[2] * B + m[3]) * gain);
    const int ig = encodeIndex((m[4] * R + m[5] * G + m[6] * B + m[7]) * gain);
    const int ib = encodeIndex((m[8] * R + m[9] * G + m[10] * B + m[11]) * gain);
    out = qRgba(r.encode[ir], r.encode[ig], r.encode[ib], a);
  }
  return a == 255 ? out : qPremultiply(out);
}

} // namespace

// Upper rows whose mirrored gains are kept at a time.
constexpr int kMirroredBlock = 8;

Image ColorMatrix::apply(const Image &image, Space space, const RowGain &gain,
                         GainRows rows) const {
  if (image.isNull())
    return Image();
  const QImage &src = image.qimage();
  QImage out = PixelBufferPool::shared().image(src.size());
  if (out.isNull())
    return Image();
  const Curves c = curves(space);
  const int w = src.width();
  uchar *outBits = out.bits();
  const qsizetype outStride = out.bytesPerLine();

  // Each channel depending on itself only makes three byte tables (padded
  // for vector reads of four bytes).
  std::array<uint8_t, 3 * 256 + 4> tables{};
  const bool perChannel = isPerChannel() && !gain;
  if (perChannel)
    for (int v = 0; v < 256; ++v)
      for (int ch = 0; ch < 3; ++ch) // ch: 0 = blue, 1 = green, 2 = red (memory order)
        tables[size_t(ch * 256 + v)] =
            c.encode[encodeIndex(at(2 - ch, 2 - ch) * c.decode[v] + at(2 - ch, 3))];
  // Equal tables (brightness and contrast) are looked up in registers.
  std::array<uint16_t, 256> shared{};
  const bool uniform = perChannel &&
                       std::equal(tables.begin(), tables.begin() + 256, tables.begin() + 256) &&
                       std::equal(tables.begin(), tables.begin() + 256, tables.begin() + 512);
  std::copy(tables.begin(), tables.begin() + 256, shared.begin());

  const bool vector = Simd::enabled();
  const int lanes = vector ? HWY_DYNAMIC_DISPATCH(vectorLanes)() : 1;
  const int h = src.height();
  // Mirrored gains go by the upper rows, each for its mirror image too:
  // a few upper rows, then their mirror images in memory order.
  const bool pairs = gain && rows == GainRows::Mirrored;
  const int block = pairs ? kMirroredBlock : 1;
  Parallel::forRows(pairs ? (h + 1) / 2 : h, [&](int begin, int end) {
    const ScratchBuffer gains(gain ? size_t(w) * size_t(block) : 0);
    ColorMatrixRow r{m_.data(),
                     perChannel ? tables.data() : nullptr,
                     uniform ? shared.data() : nullptr,
                     c.decode,
                     c.decodePlanes,
                     c.encode,
                     nullptr, // the gains of each row from its pixel on
                     space == Space::Gamma,
                     m_ == identity().m_};
    // Row y with the gains at k.
    auto transformLine = [&](int y, const float *k) {
      const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
      auto *d = reinterpret_cast<QRgb *>(outBits + y * outStride);
      for (int x = 0; x < w;) {
        if (vector) {
          ColorMatrixRow from = r; // the row from pixel x on
          if (k)
            from.gain = k + x;
          x += HWY_DYNAMIC_DISPATCH(matrixRow)(from, s + x, d + x, w - x);
        }
        // A vector with translucent pixels, or the row's tail.
        for (const int stop = std::min(w, x + lanes); x < stop; ++x)
          d[x] = transformPixel(r, s[x], k ? k[x] : 1.f);
      }
    };
    for (int first = begin; first < end; first += block) {
      const int last = std::min(end, first + block);
      for (int y = first; y < last; ++y) {
        float *k = gain ? gains.data() + size_t(y - first) * size_t(w) : nullptr;
        if (k)
          gain(y, k);
        transformLine(y, k);
      }
      if (pairs)
        for (int y = last - 1; y >= first; --y)
          if (h - 1 - y != y)
            transformLine(h - 1 - y, gains.data() + size_t(y - first) * size_t(w));
    }
  });
  return Image(out, image.scale());
}

} // namespace parvello

#endif // HWY_ONCE
