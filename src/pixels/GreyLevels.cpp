// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/GreyLevels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/GreyLevels.h"

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Grey levels of whole vectors of pixels from the start of a row; returns
// how many pixels it did.
int greyRow(const uint32_t *src, uint8_t *dst, int width) {
  const hn::ScalableTag<uint32_t> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const int n = int(hn::Lanes(d));
  const auto byte = hn::Set(d, 0xff), rounding = hn::Set(d, 128);
  const auto kr = hn::Set(d, 77), kg = hn::Set(d, 150), kb = hn::Set(d, 29);
  int x = 0;
  for (; x + n <= width; x += n) {
    const auto p = hn::LoadU(d, src + x);
    const auto r = hn::And(hn::ShiftRight<16>(p), byte);
    const auto g = hn::And(hn::ShiftRight<8>(p), byte);
    const auto b = hn::And(p, byte);
    const auto sum =
        hn::Add(hn::Add(hn::Mul(r, kr), hn::Mul(g, kg)), hn::Add(hn::Mul(b, kb), rounding));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, hn::ShiftRight<8>(sum))), d8, dst + x);
  }
  return x;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Parallel.h"
#include "pixels/Simd.h"

namespace parvello {

HWY_EXPORT(greyRow);

void GreyLevels::run(const QImage &picture, cv::Mat &grey) {
  CV_Assert(picture.depth() == 32 && grey.type() == CV_8UC1 && grey.cols == picture.width() &&
            grey.rows == picture.height());
  const int width = picture.width();
  const bool vector = Simd::enabled();
  Parallel::forRows(picture.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const uint32_t *>(picture.constScanLine(y));
      uint8_t *d = grey.ptr<uint8_t>(y);
      for (int x = vector ? HWY_DYNAMIC_DISPATCH(greyRow)(s, d, width) : 0; x < width; ++x)
        d[x] = uint8_t((77 * qRed(s[x]) + 150 * qGreen(s[x]) + 29 * qBlue(s[x]) + 128) >> 8);
    }
  });
}

} // namespace parvello

#endif // HWY_ONCE
