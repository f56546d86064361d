// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/LookupTableFilter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/LookupTableFilter.h"

#include <QtGlobal>

#include <cstdint>

// Declared once, however often this file is compiled.
#ifndef PARVELLO_LOOKUP_TABLE_ROW
#define PARVELLO_LOOKUP_TABLE_ROW
namespace parvello {

// Nodes from one blue slice of the cube to the next: a slice of 64 x 64 and
// a few cache lines more, so that the same node of different slices falls in
// different cache sets (a picture whose blue changes along a row reads
// slice after slice).
inline constexpr int kLookSliceNodes = 64 * 64 + 40;

// Fixed-point lerp in 1/128 units: a + (b - a) * f / 32768, rounded.
inline int lookLerp(int a, int b, int f) {
  return a + (((b - a) * f + (1 << 14)) >> 15);
}

// The look for the opaque pixels at the start of a row of `width`, one
// channel at a time: the scalar path. Stops at the first pixel that is not
// opaque and returns how many it did. The cube holds each node's channels in
// memory order in 1/128; `index` holds each level's lower cube node,
// `fraction` its Q15 fraction eight times over.
inline int lookRowScalar(const uint16_t *cube, const int *index, const int16_t *fraction,
                         int intensityQ15, const uint32_t *src, uint32_t *dst, int width) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = src[x];
    if ((p >> 24) != 0xff)
      return x;
    const int R = qRed(p), G = qGreen(p), B = qBlue(p);
    const uint16_t *c = cube + 4 * (index[R] + 64 * index[G] + kLookSliceNodes * index[B]);
    const int fr = fraction[8 * R], fg = fraction[8 * G], fb = fraction[8 * B];
    uint32_t out = p & 0xff000000u;
    for (int ch = 0; ch < 3; ++ch) {
      auto at = [&](int node) { return int(c[4 * node + ch]); };
      constexpr int b = kLookSliceNodes;
      const int g0 = lookLerp(lookLerp(at(0), at(b), fb), lookLerp(at(64), at(64 + b), fb), fg);
      const int g1 = lookLerp(lookLerp(at(1), at(1 + b), fb), lookLerp(at(65), at(65 + b), fb), fg);
      int v = lookLerp(g0, g1, fr);
      const int shift = 8 * ch;
      if (intensityQ15 < 32767)
        v = lookLerp(int((p >> shift) & 0xff) << 7, v, intensityQ15);
      out |= uint32_t((v + 64) >> 7) << shift;
    }
    dst[x] = out;
  }
  return width;
}

} // namespace parvello
#endif

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

namespace {

#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
// Pixel k's offset in `offsets` as lookBlocks stores them: pixels 4 lane +
// 0, 1 in the first row, + 2, 3 in the second.
inline uint32_t offsetOf(const uint64_t *offsets, int perRow, int k) {
  return uint32_t(offsets[(k % 4 >= 2) * perRow + 2 * (k / 4) + k % 2]);
}

// The register operations of lookBlocks on 256-bit registers (two 128-bit
// lanes).
struct Lanes2 {
  using V = __m256i;
  static constexpr int kLanes = 2;
  static V load(const void *p) { return _mm256_loadu_si256(static_cast<const V *>(p)); }
  static void store(void *p, V v) { _mm256_storeu_si256(static_cast<V *>(p), v); }
  static V set16(int v) { return _mm256_set1_epi16(int16_t(v)); }
  static V set64(int64_t v) { return _mm256_set1_epi64x(v); }
  static bool opaque(V p) {
    const V alpha = _mm256_set1_epi32(int(0xff000000u));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(p, alpha), alpha)) == -1;
  }
  static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V mulhrs(V a, V b) { return _mm256_mulhrs_epi16(a, b); }
  static V mullo(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V mulhiu(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V minu(V a, V b) { return _mm256_min_epu16(a, b); }
  template <int n> static V shr16(V a) { return _mm256_srli_epi16(a, n); }
  template <int n> static V shl16(V a) { return _mm256_slli_epi16(a, n); }
  static V shuffle(V a, V b) { return _mm256_shuffle_epi8(a, b); }
  static V widenLow(V p) { return _mm256_unpacklo_epi8(p, _mm256_setzero_si256()); }
  static V widenHigh(V p) { return _mm256_unpackhi_epi8(p, _mm256_setzero_si256()); }
  static V lowHalves(V a, V b) { return _mm256_unpacklo_epi64(a, b); }
  static V highHalves(V a, V b) { return _mm256_unpackhi_epi64(a, b); }
  static V pack(V a, V b) { return _mm256_packus_epi16(a, b); }
  // Each pixel's node from its b, g, r, a words times the weights, in
  // bytes (8 per node) in the low half of its 64 bits.
  static V offsets(V i, V weights) {
    const V sums = _mm256_madd_epi16(i, weights);
    return _mm256_slli_epi32(_mm256_add_epi32(sums, _mm256_srli_epi64(sums, 32)), 3);
  }
  // The 16-byte node pairs `delta` bytes on from pixels j and 4 + j, one
  // per lane.
  static V pairs(const uint8_t *nodes, const uint64_t *offsets, int j, int delta) {
    auto at = [&](int k) {
      return reinterpret_cast<const __m128i *>(nodes + offsetOf(offsets, 4, k) + delta);
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(at(j))),
                                   _mm_loadu_si128(at(4 + j)), 1);
  }
};
#endif

#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
// The same on 512-bit registers (four lanes).
struct Lanes4 {
  using V = __m512i;
  static constexpr int kLanes = 4;
  static V load(const void *p) { return _mm512_loadu_si512(p); }
  static void store(void *p, V v) { _mm512_storeu_si512(p, v); }
  static V set16(int v) { return _mm512_set1_epi16(int16_t(v)); }
  static V set64(int64_t v) { return _mm512_set1_epi64(v); }
  static bool opaque(V p) {
    return !_mm512_cmplt_epu32_mask(p, _mm512_set1_epi32(int(0xff000000u)));
  }
  static V add16(V a, V b) { return _mm512_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
  static V mulhrs(V a, V b) { return _mm512_mulhrs_epi16(a, b); }
  static V mullo(V a, V b) { return _mm512_mullo_epi16(a, b); }
  static V mulhiu(V a, V b) { return _mm512_mulhi_epu16(a, b); }
  static V minu(V a, V b) { return _mm512_min_epu16(a, b); }
  template <int n> static V shr16(V a) { return _mm512_srli_epi16(a, n); }
  template <int n> static V shl16(V a) { return _mm512_slli_epi16(a, n); }
  static V shuffle(V a, V b) { return _mm512_shuffle_epi8(a, b); }
  static V widenLow(V p) { return _mm512_unpacklo_epi8(p, _mm512_setzero_si512()); }
  static V widenHigh(V p) { return _mm512_unpackhi_epi8(p, _mm512_setzero_si512()); }
  static V lowHalves(V a, V b) { return _mm512_unpacklo_epi64(a, b); }
  static V highHalves(V a, V b) { return _mm512_unpackhi_epi64(a, b); }
  static V pack(V a, V b) { return _mm512_packus_epi16(a, b); }
  static V offsets(V i, V weights) {
    const V sums = _mm512_madd_epi16(i, weights);
    return _mm512_slli_epi32(_mm512_add_epi32(sums, _mm512_srli_epi64(sums, 32)), 3);
  }
  // Pixels j, 4 + j, 8 + j and 12 + j.
  static V pairs(const uint8_t *nodes, const uint64_t *offsets, int j, int delta) {
    auto at = [&](int k) {
      return reinterpret_cast<const __m128i *>(nodes + offsetOf(offsets, 8, k) + delta);
    };
    // Broadcast reads blended by mask: no shuffles.
    V v = _mm512_broadcast_i32x4(_mm_loadu_si128(at(j)));
    v = _mm512_mask_broadcast_i32x4(v, 0x00f0, _mm_loadu_si128(at(4 + j)));
    v = _mm512_mask_broadcast_i32x4(v, 0x0f00, _mm_loadu_si128(at(8 + j)));
    return _mm512_mask_broadcast_i32x4(v, 0xf000, _mm_loadu_si128(at(12 + j)));
  }
};
#endif

#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
// Four pixels per 128-bit lane of W's registers: group j holds pixels j,
// 4 + j, 8 + j, ..., one per lane, so that each pixel stays in the lane it
// was loaded in. The nodes and fractions of a whole block are computed at
// once, those of a few blocks ahead of their reads, and each fixed-point
// lerp runs on one pixel per lane. Stops before
// a block that is not all opaque; returns how many pixels it did.
template <class W>
int lookBlocks(const uint16_t *cube, int intensityQ15, const uint32_t *src, uint32_t *dst,
               int width) {
  using V = typename W::V;
  constexpr int kPixels = 4 * W::kLanes;
  // In-lane byte shuffles that spread word `first` of each lane over words
  // 0..3 and word `second` over words 4..7.
  auto spread = [](int first, int second) {
    alignas(64) uint8_t bytes[16 * W::kLanes];
    for (int i = 0; i < 16 * W::kLanes; ++i) {
      const int word = (i % 16) / 8 ? second : first;
      bytes[i] = uint8_t(2 * word + i % 2);
    }
    return W::load(bytes);
  };
  // Within a lane the unpacked words are the blue, green, red and alpha of
  // one pixel, then of the next.
  const V blueOf[2] = {spread(0, 0), spread(4, 4)}, greenOf[2] = {spread(1, 1), spread(5, 5)};
  const V redOfBoth = spread(2, 6);
  // Nodes per blue, green, red and alpha level, in the order of a pixel's words.
  const V weights = W::set64(int64_t(1) << 32 | 64 << 16 | kLookSliceNodes);
  const V fi = W::set16(intensityQ15);
  const V half = W::set16(64);
  auto lerp = [](V a, V b, V f) __attribute__((always_inline)) {
    return W::add16(a, W::mulhrs(W::sub16(b, a), f));
  };
  const auto *nodes = reinterpret_cast<const uint8_t *>(cube);
  constexpr int kG = 8 * 64, kB = 8 * kLookSliceNodes; // bytes to the next node along green, blue
  // A chunk of blocks at a time: first every block's nodes and fractions,
  // then the reads and lerps, so that the reads' addresses are ready long
  // before they are needed and the blocks' lerps overlap.
  constexpr int kChunk = 8;
  struct Prepared {
    alignas(64) uint64_t offset[2][2 * W::kLanes];
    alignas(64) uint8_t fraction[2][16 * W::kLanes];
  };
  Prepared prepared[kChunk];
  int x = 0;
  while (x + kPixels <= width) {
    int blocks = 0;
    for (; blocks < kChunk && x + (blocks + 1) * kPixels <= width; ++blocks) {
      const V p = W::load(src + x + blocks * kPixels);
      if (!W::opaque(p))
        break;
      // Every channel as a word: pixels 4 lane + 0, 1 in levels[0], + 2, 3 in levels[1].
      const V levels[2] = {W::widenLow(p), W::widenHigh(p)};
#pragma GCC unroll 2
      for (int h = 0; h < 2; ++h) {
        // Node i = floor(63 v / 255) (at most 62) and the Q15 fraction
        // round(32768 (63 v - 255 i) / 255) (at most 32767): exact for every
        // level in these integer steps.
        const V n = W::mullo(levels[h], W::set16(63));
        const V i = W::minu(W::template shr16<4>(W::mulhiu(n, W::set16(4113))), W::set16(62));
        const V rest = W::sub16(n, W::mullo(i, W::set16(255)));
        W::store(
            prepared[blocks].fraction[h],
            W::minu(W::mulhiu(W::add16(W::template shl16<8>(rest), W::set16(1)), W::set16(32896)),
                    W::set16(32767)));
        W::store(prepared[blocks].offset[h], W::offsets(i, weights));
      }
    }
    for (int k = 0; k < blocks; ++k, x += kPixels) {
      const Prepared &block = prepared[k];
      const V fraction[2] = {W::load(block.fraction[0]), W::load(block.fraction[1])};
      V rows[4]; // per group: each pixel's two nodes along red, interpolated in blue and green
#pragma GCC unroll 4
      for (int j = 0; j < 4; ++j) {
        auto pairs = [&](int delta) __attribute__((always_inline)) {
          return W::pairs(nodes, block.offset[0], j, delta);
        };
        // Pixels 4 lane + j are in `fraction[j / 2]`, first or second in their lane.
        const V fb = W::shuffle(fraction[j / 2], blueOf[j % 2]);
        const V g0 = lerp(pairs(0), pairs(kB), fb);
        const V g1 = lerp(pairs(kG), pairs(kG + kB), fb);
        rows[j] = lerp(g0, g1, W::shuffle(fraction[j / 2], greenOf[j % 2]));
      }
      // Groups 2 h and 2 h + 1 share a register for the lerp along red, in
      // the order the pixels were widened in.
      V v[2];
#pragma GCC unroll 2
      for (int h = 0; h < 2; ++h) {
        const V lower = W::lowHalves(rows[2 * h], rows[2 * h + 1]);
        const V upper = W::highHalves(rows[2 * h], rows[2 * h + 1]);
        v[h] = lerp(lower, upper, W::shuffle(fraction[h], redOfBoth));
        if (intensityQ15 < 32767) {
          const V p = W::load(src + x);
          const V level = h ? W::widenHigh(p) : W::widenLow(p);
          v[h] = lerp(W::template shl16<7>(level), v[h], fi);
        }
        v[h] = W::template shr16<7>(W::add16(v[h], half));
      }
      // The cube is opaque, so the packed alpha is 255 already.
      W::store(dst + x, W::pack(v[0], v[1]));
    }
    if (blocks < kChunk)
      break;
  }
  return x;
}
#endif

} // namespace

// The look for the opaque pixels at the start of a row of `width`, in the
// scalar path's fixed point, so both paths give the same bytes. Stops at the
// first pixel that is not opaque and returns how many it did. Blocks of
// sixteen or eight pixels where the registers allow; the rest one pixel per
// 128 bits: the two cube nodes along red of each (green, blue) corner are
// loaded together and all channels interpolate at once.
int lookRow(const uint16_t *cube, const int *index, const int16_t *fraction, int intensityQ15,
            const uint32_t *src, uint32_t *dst, int width) {
#if HWY_TARGET == HWY_SCALAR
  // No 128-bit vectors on this target.
  return lookRowScalar(cube, index, fraction, intensityQ15, src, dst, width);
#else
  int x = 0;
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
  x = lookBlocks<Lanes4>(cube, intensityQ15, src, dst, width);
#endif
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
  x += lookBlocks<Lanes2>(cube, intensityQ15, src + x, dst + x, width - x);
#endif
  const hn::Full128<uint8_t> d8;
  const hn::Full128<int16_t> d16;
  const hn::Full128<uint16_t> du16;
  const hn::Full32<uint32_t> d32;
  auto lerp = [&](hn::Vec<decltype(d16)> a, hn::Vec<decltype(d16)> b, hn::Vec<decltype(d16)> f) {
    return hn::Add(a, hn::MulFixedPoint15(hn::Sub(b, a), f));
  };
  const auto fi = hn::Set(d16, int16_t(intensityQ15));
  const auto half = hn::Set(d16, int16_t(64));
  for (; x < width; ++x) {
    const uint32_t p = src[x];
    if ((p >> 24) != 0xff)
      return x;
    const int R = (p >> 16) & 0xff, G = (p >> 8) & 0xff, B = p & 0xff;
    const uint16_t *c = cube + 4 * (index[R] + 64 * index[G] + kLookSliceNodes * index[B]);
    // Nodes r0 and r1 of the (green, blue) corner `node` away.
    auto pair = [&](int node) {
      return hn::LoadU(d16, reinterpret_cast<const int16_t *>(c + 4 * node));
    };
    const auto fb = hn::LoadU(d16, fraction + 8 * B);
    const auto g0 = lerp(pair(0), pair(kLookSliceNodes), fb);
    const auto g1 = lerp(pair(64), pair(64 + kLookSliceNodes), fb);
    const auto rr = lerp(g0, g1, hn::LoadU(d16, fraction + 8 * G));
    auto v = lerp(rr, hn::ConcatUpperUpper(d16, rr, rr), hn::LoadU(d16, fraction + 8 * R));
    if (intensityQ15 < 32767) {
      const auto original = hn::BitCast(d8, hn::Set(hn::Full128<uint32_t>(), p));
      v = lerp(hn::ShiftLeft<7>(hn::BitCast(d16, hn::PromoteTo(du16, hn::LowerHalf(original)))), v,
               fi);
    }
    v = hn::ShiftRight<7>(hn::Add(v, half));
    const auto bytes = hn::DemoteTo(hn::Full64<uint8_t>(), v);
    const uint32_t out = hn::GetLane(hn::BitCast(d32, hn::LowerHalf(hn::Full32<uint8_t>(), bytes)));
    dst[x] = out | 0xff000000u;
  }
  return width;
#endif
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/RecentCache.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace parvello {

HWY_EXPORT(lookRow);

namespace {

// Per 8-bit level: the lower cube node (kept at most 62 so the upper one
// exists) and the fraction towards the upper node in Q15, eight times over
// for the vector kernel.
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

constexpr size_t kCubeValues = 4 * size_t(kLookSliceNodes) * 64;

} // namespace

LookupTableFilter::LookupTableFilter(const Image &lookup, float intensity) {
  setIntensity(intensity);
  if (lookup.isNull() || lookup.sizePx() != QSize(kImageSize, kImageSize))
    return;
  cube_ = cubeOf(lookup.qimage());
}

std::shared_ptr<const LookupTableFilter::Cube> LookupTableFilter::cubeOf(const QImage &img) {
  // A QImage's cache key changes whenever its pixels do and is never reused.
  static RecentCache<qint64, Cube, 4> recent;
  return recent.get(img.cacheKey(), [&]() -> std::shared_ptr<const Cube> {
    // Pooled storage, written whole (not zero-filled): the editor's first
    // start makes a cube for each of its looks, and fresh memory would cost
    // 2 MB of page faults each time.
    const auto storage = std::make_shared<PixelBufferPool::Block>(
        PixelBufferPool::shared().block(kCubeValues * sizeof(uint16_t)));
    if (!*storage)
      return nullptr;
    const std::shared_ptr<uint16_t[]> cube(storage, static_cast<uint16_t *>(storage->data()));
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "a pixel's channels in memory order");
    std::array<QRgb, kCubeSize> straight; // one row of nodes along red
    for (int b = 0; b < kCubeSize; ++b)
      for (int g = 0; g < kCubeSize; ++g) {
        const auto *row =
            reinterpret_cast<const QRgb *>(img.constScanLine(g + 64 * (b / 8))) + 64 * (b % 8);
        // The look's colour only; the cube is opaque.
        for (int r = 0; r < kCubeSize; ++r)
          straight[size_t(r)] = qUnpremultiply(row[r]) | 0xff000000u;
        // The row's nodes are consecutive: every channel byte in its place.
        const auto *bytes = reinterpret_cast<const uint8_t *>(straight.data());
        uint16_t *nodes = cube.get() + 4 * size_t(64 * g + kLookSliceNodes * b);
        for (int i = 0; i < 4 * kCubeSize; ++i)
          nodes[i] = uint16_t(bytes[i] << 7);
      }
    return cube;
  });
}

void LookupTableFilter::setIntensity(float intensity) {
  intensity_ = std::isfinite(intensity) ? std::clamp(intensity, 0.f, 1.f) : 1.f;
}

int LookupTableFilter::intensityQ15() const {
  return std::min(32767, int(std::lround(intensity_ * 32768.f)));
}

int LookupTableFilter::filterRow(const uint32_t *src, uint32_t *dst, int width) const {
  const Nodes &n = nodes();
  if (!Simd::enabled())
    return lookRowScalar(cube_.get(), n.index.data(), n.fraction[0].data(), intensityQ15(), src,
                         dst, width);
  return HWY_DYNAMIC_DISPATCH(lookRow)(cube_.get(), n.index.data(), n.fraction[0].data(),
                                       intensityQ15(), src, dst, width);
}

Image LookupTableFilter::apply(const Image &source) const {
  if (!isValid() || source.isNull())
    return Image();
  const QImage &src = source.qimage();
  QImage out = PixelBufferPool::shared().image(src.size());
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  const int w = src.width();
  Parallel::forRows(src.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const uint32_t *>(src.constScanLine(y));
      auto *d = reinterpret_cast<uint32_t *>(bits + y * stride);
      const int done = filterRow(s, d, w);
      if (done == w)
        continue;
      // From the first pixel that is not opaque on, the look applies to the
      // colour (as an opaque pixel) and the coverage is put back after.
      const int rest = w - done;
      const ScratchBuffer straight(static_cast<size_t>(rest)); // as 32-bit pixels
      auto *u = reinterpret_cast<uint32_t *>(straight.data());
      for (int x = 0; x < rest; ++x)
        u[x] = qUnpremultiply(s[done + x]) | 0xff000000u;
      filterRow(u, d + done, rest);
      for (int x = 0; x < rest; ++x)
        d[done + x] = qPremultiply((d[done + x] & 0x00ffffffu) | (s[done + x] & 0xff000000u));
    }
  });
  return Image(out, source.scale());
}

} // namespace parvello

#endif // HWY_ONCE
