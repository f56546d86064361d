#include "pixels/LookupTableFilter.h"

#include "pixels/Parallel.h"

#include <QImage>

#include <array>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace parvello {

namespace {

// Per 8-bit level: the lower cube node (kept at most 62 so the upper one
// exists) and the fraction towards the upper node in Q15, broadcast to eight
// lanes for the vector kernel.
struct Nodes {
  std::array<int, 256> index{};
  alignas(16) std::array<std::array<int16_t, 8>, 256> fraction{};
  Nodes() {
    for (int v = 0; v < 256; ++v) {
      const double pos = v * 63.0 / 255.0;
      const int i = std::min(62, int(pos));
      index[size_t(v)] = i;
      const int f = std::min(32767, int(std::lround((pos - i) * 32768.0)));
      fraction[size_t(v)].fill(int16_t(f));
    }
  }
};

const Nodes &nodes() {
  static const Nodes n;
  return n;
}

// Fixed-point lerp in 1/128 units: a + (b - a) * f / 32768, rounded.
inline int lerp(int a, int b, int f) {
  return a + (((b - a) * f + (1 << 14)) >> 15);
}

} // namespace

LookupTableFilter::LookupTableFilter(const Image &lookup, float intensity) {
  setIntensity(intensity);
  if (lookup.isNull() || lookup.sizePx() != QSize(kImageSize, kImageSize))
    return;
  const QImage &img = lookup.qimage();
  cube_.resize(size_t(kCubeSize) * kCubeSize * kCubeSize);
  for (int b = 0; b < kCubeSize; ++b)
    for (int g = 0; g < kCubeSize; ++g) {
      const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(g + 64 * (b / 8)));
      for (int r = 0; r < kCubeSize; ++r) {
        // The look's colour only; the cube is opaque.
        const QRgb p = qUnpremultiply(row[r + 64 * (b % 8)]);
        cube_[size_t(r + 64 * g + 4096 * b)] = p | 0xff000000u;
      }
    }
}

void LookupTableFilter::setIntensity(float intensity) {
  intensity_ = std::isfinite(intensity) ? std::clamp(intensity, 0.f, 1.f) : 1.f;
}

void LookupTableFilter::filterRowScalar(const uint32_t *src, uint32_t *dst, int width) const {
  const Nodes &n = nodes();
  const int fi = std::min(32767, int(std::lround(intensity_ * 32768.f)));
  for (int x = 0; x < width; ++x) {
    const QRgb p = src[x];
    const int R = qRed(p), G = qGreen(p), B = qBlue(p);
    const uint32_t *c =
        cube_.data() + n.index[size_t(R)] + 64 * n.index[size_t(G)] + 4096 * n.index[size_t(B)];
    const int fr = n.fraction[size_t(R)][0], fg = n.fraction[size_t(G)][0],
              fb = n.fraction[size_t(B)][0];
    uint32_t out = qAlpha(p) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      auto at = [&](int offset) { return int((c[offset] >> shift) & 0xff) << 7; };
      const int g0 = lerp(lerp(at(0), at(4096), fb), lerp(at(64), at(4160), fb), fg);
      const int g1 = lerp(lerp(at(1), at(4097), fb), lerp(at(65), at(4161), fb), fg);
      int v = lerp(g0, g1, fr);
      if (fi < 32767)
        v = lerp(int((p >> shift) & 0xff) << 7, v, fi);
      out |= uint32_t((v + 64) >> 7) << shift;
    }
    dst[x] = out;
  }
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

// a + (b - a) * f in eight 16-bit lanes, f in Q15.
__attribute__((target("ssse3"))) inline __m128i lerp16(__m128i a, __m128i b, __m128i f) {
  return _mm_add_epi16(a, _mm_mulhrs_epi16(_mm_sub_epi16(b, a), f));
}

} // namespace

__attribute__((target("ssse3"))) void
LookupTableFilter::filterRowSsse3(const uint32_t *src, uint32_t *dst, int width) const {
  const Nodes &n = nodes();
  const auto *frac = reinterpret_cast<const __m128i *>(n.fraction.data());
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(64);
  const int fiScalar = std::min(32767, int(std::lround(intensity_ * 32768.f)));
  const __m128i fi = _mm_set1_epi16(int16_t(fiScalar));
  const uint32_t *cube = cube_.data();
  auto widen = [zero](__m128i bytes, bool high) {
    return _mm_slli_epi16(high ? _mm_unpackhi_epi8(bytes, zero) : _mm_unpacklo_epi8(bytes, zero),
                          7);
  };
  for (int x = 0; x < width; ++x) {
    const uint32_t p = src[x];
    const int R = (p >> 16) & 0xff, G = (p >> 8) & 0xff, B = p & 0xff;
    const uint32_t *c =
        cube + n.index[size_t(R)] + 64 * n.index[size_t(G)] + 4096 * n.index[size_t(B)];
    // Two neighbours along red per load: rows (g0, b0), (g1, b0), (g0, b1), (g1, b1).
    const __m128i lowerBlue =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(c)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i *>(c + 64)));
    const __m128i upperBlue =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(c + 4096)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i *>(c + 4160)));
    const __m128i fb = _mm_load_si128(frac + B);
    const __m128i g0 = lerp16(widen(lowerBlue, false), widen(upperBlue, false), fb);
    const __m128i g1 = lerp16(widen(lowerBlue, true), widen(upperBlue, true), fb);
    const __m128i rr = lerp16(g0, g1, _mm_load_si128(frac + G));
    __m128i v = lerp16(rr, _mm_unpackhi_epi64(rr, rr), _mm_load_si128(frac + R));
    if (fiScalar < 32767)
      v = lerp16(widen(_mm_cvtsi32_si128(int(p)), false), v, fi);
    v = _mm_srli_epi16(_mm_add_epi16(v, half), 7);
    const uint32_t out = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    dst[x] = (out & 0x00ffffffu) | (p & 0xff000000u);
  }
}
#endif

void LookupTableFilter::filterRow(const uint32_t *src, uint32_t *dst, int width) const {
#if defined(__x86_64__) || defined(__i386__)
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) {
    filterRowSsse3(src, dst, width);
    return;
  }
#endif
  filterRowScalar(src, dst, width);
}

Image LookupTableFilter::apply(const Image &source) const {
  if (!isValid() || source.isNull())
    return Image();
  const QImage &src = source.qimage();
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  const bool opaque = !source.hasAlpha();
  Parallel::forRows(src.height(), [&](int begin, int end) {
    std::vector<uint32_t> straight(opaque ? 0 : size_t(src.width()));
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const uint32_t *>(src.constScanLine(y));
      auto *d = reinterpret_cast<uint32_t *>(bits + y * stride);
      if (opaque) {
        filterRow(s, d, src.width());
        continue;
      }
      // The look applies to the colour; the coverage is put back after.
      for (int x = 0; x < src.width(); ++x)
        straight[size_t(x)] = qUnpremultiply(s[x]);
      filterRow(straight.data(), d, src.width());
      for (int x = 0; x < src.width(); ++x)
        d[x] = qPremultiply(d[x]);
    }
  });
  return Image(out, source.scale());
}

} // namespace parvello
