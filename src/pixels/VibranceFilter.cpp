#include "pixels/VibranceFilter.h"

#include "pixels/Parallel.h"

#include <algorithm>

namespace parvello {

Image VibranceFilter::apply(const Image &source) const {
  if (source.isNull())
    return Image();
  if (vibrance_ == 0.f)
    return source;
  const QImage &src = source.qimage();
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  const float k = -3.f * vibrance_ / 255.f; // amount per 8-bit level of (max - avg)
  Parallel::forRows(src.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
      auto *d = reinterpret_cast<QRgb *>(bits + y * stride);
      for (int x = 0; x < src.width(); ++x) {
        const int a = qAlpha(s[x]);
        const QRgb p = a == 255 ? s[x] : qUnpremultiply(s[x]);
        const float r = float(qRed(p)), g = float(qGreen(p)), b = float(qBlue(p));
        const float mx = std::max({r, g, b});
        const float amount = (mx - (r + g + b) * (1.f / 3.f)) * k;
        auto mix = [&](float c) {
          const float v = c + (mx - c) * amount + 0.5f;
          return int(v < 0.f ? 0.f : (v > 255.f ? 255.f : v));
        };
        const QRgb o = qRgba(mix(r), mix(g), mix(b), a);
        d[x] = a == 255 ? o : qPremultiply(o);
      }
    }
  });
  return Image(out, source.scale());
}

} // namespace parvello
