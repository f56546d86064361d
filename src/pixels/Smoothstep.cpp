/*
 * Produces an opaque grey picture whose level is the smooth threshold of each pixel's red channel,
 * the red read either as stored or unpremultiplied and converted to linear light through the
 * colour-space tables. Opaque pixels take their grey from a 256-entry table filled before the
 * scan, and translucent ones compute it per pixel.
 */
#include "pixels/Smoothstep.h"

#include "pixels/ColorSpace.h"

#include <array>

namespace parvello {

FilterImage Smoothstep::greyFromRed(const FilterImage &input, float e0, float e1,
                                    bool linearLight) {
  if (input.isNull())
    return FilterImage();
  const QImage &src = input.image().qimage();
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull())
    return FilterImage();
  const float *lin = ColorSpace::toLinear8();
  const uint8_t *enc = ColorSpace::encodeTable();
  // The result depends only on (red, alpha): opaque pixels use a table.
  std::array<uchar, 256> opaque{};
  auto grey = [&](int red, int alpha) {
    float r;
    if (!linearLight)
      r = red / 255.f;
    else if (alpha == 0)
      r = 0.f;
    else
      r = lin[qMin(255, (red * 255 + alpha / 2) / alpha)] * (alpha / 255.f);
    const float m = value(e0, e1, r);
    return linearLight ? ColorSpace::toSrgb8(m, enc) : uchar(m * 255.f + 0.5f);
  };
  for (int i = 0; i < 256; ++i)
    opaque[size_t(i)] = grey(i, 255);
  for (int y = 0; y < src.height(); ++y) {
    const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
    auto *d = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(s[x]);
      const uchar m = a == 255 ? opaque[size_t(qRed(s[x]))] : grey(qRed(s[x]), a);
      d[x] = qRgb(m, m, m);
    }
  }
  // The input's scale and origin are kept, so the grey lines up with the mask it came from.
  return FilterImage(Image(out, input.image().scale()), input.origin());
}

} // namespace parvello
