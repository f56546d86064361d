// The 8-bit sRGB level of linear light, computed rather than looked up: a
// table fine enough near black costs a gather per channel on vectors and
// would not stay in the first-level cache. Below kLinearEnd the curve's
// straight part; above, 255 (1.055 u^(5/12) - 0.055) with u split into
// 2^e m, m in [1, 2): m^(5/12) is a polynomial of relative error below
// 1.1e-5 and 255 * 1.055 * 2^(5e/12) comes from a table of the ten exponents
// e = -9 .. 0 above kLinearEnd, indexed by the low four bits of the
// exponent field (no offset or clamping: smaller exponents take the
// straight part). The level is within 0.003 of the exact value
// before rounding, the same on the scalar and the vector paths.
// Vectors may take a cubic instead (one step fewer, relative error below
// 7.4e-5): the level is then within 0.02 of the exact value.
//
// Included by files compiled once per instruction set, outside any
// namespace, after <hwy/foreach_target.h>: the vector part is compiled for
// each target, the scalar part once.

#ifndef PARVELLO_PIXELS_SRGB_LEVELS_SCALAR
#define PARVELLO_PIXELS_SRGB_LEVELS_SCALAR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace parvello::srgb {

inline constexpr float kLinearEnd = 0.0031308f;
inline constexpr float kLinearSlope = 255.f * 12.92f;
// The curve's offset with the rounding's half added.
inline constexpr float kOffset = -255.f * 0.055f + 0.5f;
inline constexpr float kPower[5] = {0.41122937f, 0.828860094f, -0.318287163f, 0.0890376469f,
                                    -0.0108295397f};
inline constexpr float kPowerCubic[4] = {0.457817481f, 0.695527758f, -0.178059637f, 0.0247879477f};
// Exponent field of 2^-9, the smallest exponent on the curve.
inline constexpr int kFirstExponent = 127 - 9;

// The scales by the low four bits of the exponent field.
inline const float *scales() {
  static const auto table = [] {
    std::array<float, 16> t{};
    for (int e = kFirstExponent; e <= 127; ++e)
      t[size_t(e & 15)] = float(255.0 * 1.055 * std::exp2(5.0 * (e - 127) / 12.0));
    return t;
  }();
  return table.data();
}

// The level of u, clamped to 0..1.
inline int level(float u) {
  u = u < 0.f ? 0.f : (u > 1.f ? 1.f : u);
  if (u <= kLinearEnd)
    return int(u * kLinearSlope + 0.5f);
  uint32_t bits;
  std::memcpy(&bits, &u, sizeof bits);
  const uint32_t mantissaBits = (bits & 0x7fffffu) | 0x3f800000u;
  float m;
  std::memcpy(&m, &mantissaBits, sizeof m);
  const float p = (((kPower[4] * m + kPower[3]) * m + kPower[2]) * m + kPower[1]) * m + kPower[0];
  return int(scales()[(bits >> 23) & 15] * p + kOffset);
}

} // namespace parvello::srgb
#endif

// Once per target, as Highway's per-target headers do.
#if defined(PARVELLO_PIXELS_SRGB_LEVELS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef PARVELLO_PIXELS_SRGB_LEVELS_INL_H_
#undef PARVELLO_PIXELS_SRGB_LEVELS_INL_H_
#else
#define PARVELLO_PIXELS_SRGB_LEVELS_INL_H_
#endif

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {

// Float lanes to integers, rounding towards zero, for values well inside
// the integer range (AVX-512 then needs no fix-up for overflow).
template <class D, class DI = hwy::HWY_NAMESPACE::RebindToSigned<D>>
HWY_INLINE hwy::HWY_NAMESPACE::Vec<DI> srgbTruncate(D d, hwy::HWY_NAMESPACE::Vec<D> v) {
  (void)d;
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
  if constexpr (hwy::HWY_NAMESPACE::MaxLanes(d) == 16 && sizeof(hwy::HWY_NAMESPACE::TFromD<D>) == 4)
    return hwy::HWY_NAMESPACE::Vec<DI>{_mm512_cvttps_epi32(v.raw)};
#endif
  return hwy::HWY_NAMESPACE::ConvertTo(DI(), v);
}

// The levels of linear values already clamped to 0..1, as srgb::level (or
// within the cubic's bound, with kCubic). Without kAnyStraight every value
// is known to lie above kLinearEnd.
template <bool kAnyStraight = true, bool kCubic = false, class D,
          class DI = hwy::HWY_NAMESPACE::RebindToSigned<D>>
HWY_INLINE hwy::HWY_NAMESPACE::Vec<DI> srgbLevels(D d, hwy::HWY_NAMESPACE::Vec<D> u) {
  namespace hn = hwy::HWY_NAMESPACE;
  const DI di;
  const auto bits = hn::BitCast(di, u);
  // The mantissa as a value in [1, 2).
  hn::Vec<D> m;
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
  if constexpr (hn::MaxLanes(d) == 16 && sizeof(hn::TFromD<D>) == 4)
    m = hn::Vec<D>{_mm512_getmant_ps(u.raw, _MM_MANT_NORM_1_2, _MM_MANT_SIGN_src)};
  else
#endif
    m = hn::BitCast(d, hn::OrAnd(hn::Set(di, 0x3f800000), bits, hn::Set(di, 0x7fffff)));
  hn::Vec<D> p;
  if constexpr (kCubic) {
    p = hn::MulAdd(hn::Set(d, srgb::kPowerCubic[3]), m, hn::Set(d, srgb::kPowerCubic[2]));
    p = hn::MulAdd(p, m, hn::Set(d, srgb::kPowerCubic[1]));
    p = hn::MulAdd(p, m, hn::Set(d, srgb::kPowerCubic[0]));
  } else {
    p = hn::MulAdd(hn::Set(d, srgb::kPower[4]), m, hn::Set(d, srgb::kPower[3]));
    p = hn::MulAdd(p, m, hn::Set(d, srgb::kPower[2]));
    p = hn::MulAdd(p, m, hn::Set(d, srgb::kPower[1]));
    p = hn::MulAdd(p, m, hn::Set(d, srgb::kPower[0]));
  }
  const auto exponent = hn::ShiftRight<23>(bits);
  hn::Vec<D> scale;
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
  if constexpr (hn::MaxLanes(d) == 16 && sizeof(hn::TFromD<D>) == 4) {
    // The sixteen scales fit one register, and the permute reads only the
    // low four bits of each index.
    scale = hn::Vec<D>{_mm512_permutexvar_ps(exponent.raw, _mm512_loadu_ps(srgb::scales()))};
  } else
#endif
  {
    const auto index = hn::And(exponent, hn::Set(di, 15));
    if constexpr (hn::MaxLanes(d) >= 16)
      scale = hn::TableLookupLanes(hn::LoadU(d, srgb::scales()), hn::IndicesFromVec(d, index));
    else
      scale = hn::GatherIndex(d, srgb::scales(), index);
  }
  const auto curve = hn::MulAdd(scale, p, hn::Set(d, srgb::kOffset));
  if constexpr (!kAnyStraight)
    return srgbTruncate(d, curve);
  const auto straight = hn::MulAdd(u, hn::Set(d, srgb::kLinearSlope), hn::Set(d, 0.5f));
  const auto level = hn::IfThenElse(hn::Le(u, hn::Set(d, srgb::kLinearEnd)), straight, curve);
  return srgbTruncate(d, level);
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
