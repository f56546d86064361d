// Compiled once per instruction set: the vector kernel sits between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/BilinearScale.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/BilinearScale.h"

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The first pass (see scaleRow) for whole vectors of output pixels from the
// start, each from the two neighbouring source pixels at byte `offsets[i]`
// (read as one 64-bit word) with the first one's weight `weights[4 i]`
// (four times over); returns how many pixels it did.
// Where a vector's neighbours all lie within one vector of source pixels
// from bases[i / lanes] on (bases[...] >= 0), they are read by one load and
// one permute through lanes[2 i], lanes[2 i + 1] instead of a gather.
int scaleRowVector(const uint32_t *src, const int64_t *offsets, const int32_t *bases,
                   const int32_t *lanes, const uint16_t *weights, int16_t *out, int count) {
#if HWY_TARGET == HWY_SCALAR
  // No multi-byte lanes to split on this target: the caller's plain loop does it all.
  (void)src, (void)offsets, (void)bases, (void)lanes, (void)weights, (void)out, (void)count;
  return 0;
#else
  const hn::ScalableTag<uint64_t> d64;
  const hn::RebindToSigned<decltype(d64)> di64;
  const hn::Repartition<uint8_t, decltype(d64)> d8;
  const hn::Repartition<uint32_t, decltype(d64)> d32;
  const hn::Half<decltype(d8)> d8half;
  const hn::Repartition<uint16_t, decltype(d64)> d16;
  const hn::RebindToSigned<decltype(d16)> di16;
  const int n = int(hn::Lanes(d64));
  const auto one = hn::Set(d16, uint16_t(256)), round = hn::Set(d16, uint16_t(1));
  const hn::RebindToSigned<decltype(d32)> di32;
  const auto *words = reinterpret_cast<const uint64_t *>(src);
  int i = 0;
  for (; i + n <= count; i += n) {
    // Each 64-bit lane holds both neighbours; widened, the first ones land
    // in the even lanes and the second ones in the odd lanes.
    hn::Vec<decltype(d64)> both;
    if (const int32_t base = bases[i / n]; base >= 0)
      both = hn::BitCast(
          d64, hn::TableLookupLanes(hn::LoadU(d32, src + base),
                                    hn::IndicesFromVec(d32, hn::LoadU(di32, lanes + 2 * i))));
    else
      both = hn::GatherOffset(d64, words, hn::LoadU(di64, offsets + i));
    const auto pairs = hn::BitCast(d8, both);
    const auto lower = hn::BitCast(d64, hn::PromoteTo(d16, hn::LowerHalf(d8half, pairs)));
    const auto upper = hn::BitCast(d64, hn::PromoteTo(d16, hn::UpperHalf(d8half, pairs)));
    const auto a = hn::BitCast(d16, hn::ConcatEven(d64, upper, lower));
    const auto b = hn::BitCast(d16, hn::ConcatOdd(d64, upper, lower));
    const auto wa = hn::LoadU(d16, weights + 4 * i);
    // At most 255 * 256: no overflow in 16 bits.
    const auto sum = hn::Add(hn::Mul(a, wa), hn::Mul(b, hn::Sub(one, wa)));
    hn::StoreU(hn::BitCast(di16, hn::ShiftRight<1>(hn::Add(sum, round))), di16, out + 4 * i);
  }
  return i;
#endif
}

int pairLanes() {
#if HWY_TARGET == HWY_SCALAR
  return 1;
#else
  return int(hn::Lanes(hn::ScalableTag<uint64_t>()));
#endif
}

// Whole vectors of one output row from two rows of the first pass (values in
// 1/128 of a level): a + (b - a) * weight / 32768, rounded to levels.
// Returns how many values it did.
int blendRows(const int16_t *a, const int16_t *b, int weight, uint8_t *out, int count) {
  const hn::ScalableTag<int16_t> d;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const int n = int(hn::Lanes(d));
  const auto w = hn::Set(d, int16_t(weight)), half = hn::Set(d, int16_t(64));
  int i = 0;
  for (; i + n <= count; i += n) {
    const auto top = hn::LoadU(d, a + i);
    const auto v = hn::Add(top, hn::MulFixedPoint15(hn::Sub(hn::LoadU(d, b + i), top), w));
    hn::StoreU(hn::DemoteTo(d8, hn::ShiftRight<7>(hn::Add(v, half))), d8, out + i);
  }
  return i;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/RecentCache.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace parvello {

HWY_EXPORT(blendRows);
HWY_EXPORT(scaleRowVector);
HWY_EXPORT(pairLanes);

namespace {

// Where output pixel i of an axis samples the source: the two neighbours
// (edges repeating) and the second one's weight in 1/one.
struct Tap {
  int first, second, weight;
};

Tap tap(int i, int sourceLength, double scale, double offset, int one) {
  const double at = (i + 0.5 - offset) / scale - 0.5;
  int lo = int(std::floor(at));
  int weight = int(std::lround((at - lo) * one));
  if (weight == one) {
    ++lo;
    weight = 0;
  }
  return {std::clamp(lo, 0, sourceLength - 1), std::clamp(lo + 1, 0, sourceLength - 1), weight};
}

// Where each output pixel of a row samples the source row, one array per
// field for vector loads. The vector pass reads two adjacent source pixels:
// from byte `offset` with `firstWeight` (four times over) on the first,
// the rest on the second; at a repeating edge that is the edge pixel and its
// inner neighbour with all the weight on the edge pixel.
struct Columns {
  std::vector<int32_t> first, second, weight;
  std::vector<int64_t> offset;
  std::vector<uint16_t> firstWeight;
  // Per vector of `group` output pixels: the first source pixel of a block
  // of twice `group` pixels that holds all their neighbours, or -1; per
  // pixel the places of its two neighbours in that block.
  std::vector<int32_t> base, lane;

  Columns(int count, int sourceLength, double scale, double shift, int group) {
    first.reserve(size_t(count));
    second.reserve(size_t(count));
    weight.reserve(size_t(count));
    offset.reserve(size_t(count));
    firstWeight.reserve(4 * size_t(count));
    for (int i = 0; i < count; ++i) {
      const Tap t = tap(i, sourceLength, scale, shift, 256);
      first.push_back(t.first);
      second.push_back(t.second);
      weight.push_back(t.weight);
      if (sourceLength < 2)
        continue; // no two adjacent pixels: the plain loop does it all
      int start = t.first, wa = 256 - t.weight;
      if (t.second == t.first) { // clamped: one pixel carries it all
        start = std::min(t.first, sourceLength - 2);
        wa = start == t.first ? 256 : 0;
      }
      offset.push_back(int64_t(start) * 4);
      firstWeight.insert(firstWeight.end(), 4, uint16_t(wa));
    }
    const int block = 2 * group;
    base.reserve(offset.size() / size_t(group));
    lane.reserve(2 * offset.size());
    for (size_t g = 0; g + size_t(group) <= offset.size(); g += size_t(group)) {
      int32_t from = int32_t(offset[g] / 4), reach = from;
      for (size_t i = g; i < g + size_t(group); ++i) {
        from = std::min(from, int32_t(offset[i] / 4));
        reach = std::max(reach, int32_t(offset[i] / 4) + 1);
      }
      const bool fits = reach - from < block && from + block <= sourceLength;
      base.push_back(fits ? from : -1);
      for (size_t i = g; i < g + size_t(group); ++i) {
        const int32_t at = fits ? int32_t(offset[i] / 4) - from : 0;
        lane.push_back(at);
        lane.push_back(at + (fits ? 1 : 0));
      }
    }
  }
};

// Where the columns of a scaling sample the source.
struct ColumnsKey {
  int count, sourceLength;
  double scale, shift;
  int group;
  bool operator==(const ColumnsKey &) const = default;
};

// Shared by the calls that scale alike: a camera frame, a slider step, each
// band of a banded scaling.
RecentCache<ColumnsKey, Columns, 4> columnsCache;

// The first pass for one source row from pixel `from` on: per output pixel
// and channel the neighbours mixed (weights in 1/256), kept in 1/128 of a
// level. Two channels share each multiply: 255 * 256 still fits in 16 bits.
void scaleRow(const uint32_t *src, const Columns &c, int from, int16_t *out) {
  auto *o = reinterpret_cast<uint64_t *>(out) + from;
  for (size_t i = size_t(from); i < c.first.size(); ++i) {
    const uint32_t a = src[c.first[i]], b = src[c.second[i]];
    const auto wa = uint32_t(256 - c.weight[i]), wb = uint32_t(c.weight[i]);
    // Blue and red, green and alpha, each halved with rounding to 1/128.
    const uint32_t even =
        (((a & 0x00ff00ffu) * wa + (b & 0x00ff00ffu) * wb + 0x00010001u) >> 1) & 0x7fff7fffu;
    const uint32_t odd =
        ((((a >> 8) & 0x00ff00ffu) * wa + ((b >> 8) & 0x00ff00ffu) * wb + 0x00010001u) >> 1) &
        0x7fff7fffu;
    // Back in memory order: blue, green, red, alpha.
    *o++ = uint64_t(even & 0xffffu) | uint64_t(odd & 0xffffu) << 16 | uint64_t(even >> 16) << 32 |
           uint64_t(odd >> 16) << 48;
  }
}

void blendRowsScalar(const int16_t *a, const int16_t *b, int weight, uint8_t *out, int count) {
  for (int i = 0; i < count; ++i) {
    const int v = a[i] + (((b[i] - a[i]) * weight + 16384) >> 15);
    out[i] = uint8_t(std::clamp((v + 64) >> 7, 0, 255));
  }
}

} // namespace

void BilinearScale::run(const cv::Mat &src, double sx, double sy, double left, double top,
                        cv::Size outSize, cv::Mat &out) {
  out.create(outSize, CV_8UC4);
  if (src.empty() || outSize.area() == 0)
    return;
  const bool vector = Simd::enabled();
  const ColumnsKey key{outSize.width, src.cols, sx, left,
                       vector ? HWY_DYNAMIC_DISPATCH(pairLanes)() : 1};
  const std::shared_ptr<const Columns> columnTables = columnsCache.get(key, [&] {
    return std::make_shared<const Columns>(key.count, key.sourceLength, key.scale, key.shift,
                                           key.group);
  });
  const Columns &columns = *columnTables;
  const int values = 4 * outSize.width;
  // The vector pass reads two adjacent pixels.
  const bool vectorColumns = vector && src.cols >= 2;
  Parallel::forRows(outSize.height, [&](int begin, int end) {
    // The first pass of the two source rows last used, each kept until a
    // row needs another.
    const ScratchBuffer buffer(static_cast<size_t>(values));
    int16_t *line[2] = {reinterpret_cast<int16_t *>(buffer.data()),
                        reinterpret_cast<int16_t *>(buffer.data()) + values};
    int held[2] = {-1, -1};
    auto scaled = [&](int sourceRow, int avoid) -> const int16_t * {
      for (int k = 0; k < 2; ++k)
        if (held[k] == sourceRow)
          return line[k];
      const int k = held[0] == avoid ? 1 : 0;
      const auto *row = src.ptr<uint32_t>(sourceRow);
      const int done =
          vectorColumns ? HWY_DYNAMIC_DISPATCH(scaleRowVector)(
                              row, columns.offset.data(), columns.base.data(), columns.lane.data(),
                              columns.firstWeight.data(), line[k], outSize.width)
                        : 0;
      scaleRow(row, columns, done, line[k]);
      held[k] = sourceRow;
      return line[k];
    };
    for (int y = begin; y < end; ++y) {
      const Tap t = tap(y, src.rows, sy, top, 32768);
      const int16_t *a = scaled(t.first, t.second);
      const int16_t *b = t.weight == 0 ? a : scaled(t.second, t.first);
      uint8_t *o = out.ptr<uint8_t>(y);
      const int done = vector ? HWY_DYNAMIC_DISPATCH(blendRows)(a, b, t.weight, o, values) : 0;
      blendRowsScalar(a + done, b + done, t.weight, o + done, values - done);
    }
  });
}

} // namespace parvello

#endif // HWY_ONCE
