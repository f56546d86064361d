// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/BlockAverage.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/BlockAverage.h"

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Column sums of the bytes of `count` source rows `stride` bytes apart, as
// 16-bit words, whole vectors from the start, summed in registers and
// stored once; returns how many values it did.
int sumRows(const uint8_t *first, size_t stride, int rows, uint16_t *sums, int count) {
  const hn::ScalableTag<uint16_t> d;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const int n = int(hn::Lanes(d));
  int i = 0;
  for (; i + n <= count; i += n) {
    auto sum = hn::PromoteTo(d, hn::LoadU(d8, first + i));
    for (int r = 1; r < rows; ++r)
      sum = hn::Add(sum, hn::PromoteTo(d, hn::LoadU(d8, first + size_t(r) * stride + i)));
    hn::StoreU(sum, d, sums + i);
  }
  return i;
}

// Block sums from column sums: a pixel's four 16-bit sums add as one 64-bit
// word (no carries). Whole vectors from the start for blocks 1 to 4 pixels
// wide (deinterleaving loads); returns how many output pixels it did.
int sumBlocks(const uint16_t *columns, int kx, uint16_t *blocks, int width) {
  const hn::ScalableTag<uint64_t> d;
  const int n = int(hn::Lanes(d));
  const auto *in = reinterpret_cast<const uint64_t *>(columns);
  auto *out = reinterpret_cast<uint64_t *>(blocks);
  int x = 0;
  hn::Vec<decltype(d)> a, b, c, e;
  switch (kx) {
  case 1:
    for (; x + n <= width; x += n)
      hn::StoreU(hn::LoadU(d, in + x), d, out + x);
    break;
  case 2:
    for (; x + n <= width; x += n) {
      hn::LoadInterleaved2(d, in + 2 * x, a, b);
      hn::StoreU(hn::Add(a, b), d, out + x);
    }
    break;
  case 3:
    for (; x + n <= width; x += n) {
      hn::LoadInterleaved3(d, in + 3 * x, a, b, c);
      hn::StoreU(hn::Add(hn::Add(a, b), c), d, out + x);
    }
    break;
  case 4:
    for (; x + n <= width; x += n) {
      hn::LoadInterleaved4(d, in + 4 * x, a, b, c, e);
      hn::StoreU(hn::Add(hn::Add(a, b), hn::Add(c, e)), d, out + x);
    }
    break;
  default:
    break;
  }
  return x;
}

// Block sums times `scale`, rounded to nearest even, as bytes; whole vectors
// from the start; returns how many it did.
int scaleSums(const uint16_t *sums, float scale, uint8_t *out, int count) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<uint16_t, decltype(d)> d16;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const int n = int(hn::Lanes(d));
  const auto k = hn::Set(d, scale);
  int i = 0;
  for (; i + n <= count; i += n) {
    const auto v =
        hn::ConvertTo(d, hn::BitCast(di, hn::PromoteTo(hn::Rebind<uint32_t, decltype(d)>(),
                                                       hn::LoadU(d16, sums + i))));
    hn::StoreU(hn::DemoteTo(d8, hn::NearestInt(hn::Mul(v, k))), d8, out + i);
  }
  return i;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

#include <cmath>
#include <cstring>

namespace parvello {

HWY_EXPORT(sumRows);
HWY_EXPORT(sumBlocks);
HWY_EXPORT(scaleSums);

void BlockAverage::run(const cv::Mat &src, int kx, int ky, cv::Mat &out) {
  CV_Assert(src.type() == CV_8UC4 && kx >= 1 && ky >= 1 && kx <= kMaxSide && ky <= kMaxSide);
  out.create(src.rows / ky, src.cols / kx, CV_8UC4);
  if (out.empty())
    return;
  const int width = out.cols, values = 4 * width, sourceValues = 4 * width * kx;
  const float scale = 1.f / float(kx * ky);
  const bool vector = Simd::enabled();
  Parallel::forRows(out.rows, [&](int begin, int end) {
    // Column sums of a block row (per source value), then block sums.
    const ScratchBuffer buffer(static_cast<size_t>(sourceValues + values + 1) / 2 + 1);
    auto *columns = reinterpret_cast<uint16_t *>(buffer.data());
    uint16_t *blocks = columns + sourceValues;
    for (int y = begin; y < end; ++y) {
      const uint8_t *first = src.ptr<uint8_t>(y * ky);
      const int summed =
          vector ? HWY_DYNAMIC_DISPATCH(sumRows)(first, src.step, ky, columns, sourceValues) : 0;
      for (int i = summed; i < sourceValues; ++i) {
        int sum = 0;
        for (int r = 0; r < ky; ++r)
          sum += first[size_t(r) * src.step + size_t(i)];
        columns[i] = uint16_t(sum);
      }
      // Four 16-bit sums per pixel add as one 64-bit word: no carries.
      const int blocked = vector ? HWY_DYNAMIC_DISPATCH(sumBlocks)(columns, kx, blocks, width) : 0;
      for (int x = blocked; x < width; ++x) {
        uint64_t sum = 0;
        for (int j = 0; j < kx; ++j) {
          uint64_t pixel;
          std::memcpy(&pixel, columns + 4 * (x * kx + j), 8);
          sum += pixel;
        }
        std::memcpy(blocks + 4 * x, &sum, 8);
      }
      uint8_t *o = out.ptr<uint8_t>(y);
      int i = vector ? HWY_DYNAMIC_DISPATCH(scaleSums)(blocks, scale, o, values) : 0;
      for (; i < values; ++i)
        o[i] = uint8_t(std::nearbyint(float(blocks[i]) * scale));
    }
  });
}

} // namespace parvello

#endif // HWY_ONCE
