#include "pixels/UnsharpMaskFilter.h"

#include "pixels/LinearPixels.h"
#include "pixels/SeparableGaussian.h"

#include <algorithm>
#include <array>

namespace parvello {

UnsharpMaskFilter::UnsharpMaskFilter()
    : Filter("CIUnsharpMask", {{"inputRadius", 2.5}, {"inputIntensity", 0.5}}) {}

Image UnsharpMaskFilter::apply(const Image &image, double sigma, double amount) {
  const float intensity = float(amount);
  if (sigma <= 0 || intensity == 0.f)
    return image;
  const QImage &src = image.qimage();
  const SlidingGaussian kernel(sigma);
  const auto layout = LinearPixels::layoutFor(src);
  const int cn = LinearPixels::channels(layout);
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  constexpr int band = SeparableGaussian::kBand;
  SeparableGaussian::run(
      kernel, {src.size(), cn, SeparableGaussian::Edges::Repeat, src.rect()},
      [&](int row, int count, int x0, int x1, float *dst) {
        for (int i = 0; i < count; ++i)
          LinearPixels::decodeRow(reinterpret_cast<const QRgb *>(src.constScanLine(row + i)) + x0,
                                  x1 - x0, layout, dst + i * cn, band * cn);
      },
      [&](int y, int x0, int x1, const float *blurred) {
        // out = in + intensity (in - blur), in linear light, a piece at a time.
        constexpr int kPiece = 64;
        std::array<float, kPiece * 4> in;
        const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(bits + y * stride);
        for (int x = x0; x < x1; x += kPiece) {
          const int n = std::min(kPiece, x1 - x);
          const float *b = blurred + (x - x0) * cn;
          LinearPixels::decodeRow(s + x, n, layout, in.data(), cn);
          for (int i = 0; i < n * cn; ++i)
            in[size_t(i)] += intensity * (in[size_t(i)] - b[i]);
          LinearPixels::encodeRow(in.data(), cn, n, d + x);
        }
      });
  return Image(out, image.scale());
}

FilterImage UnsharpMaskFilter::render(const FilterImage &input) const {
  const Image out = apply(input.image(), number("inputRadius"), number("inputIntensity"));
  return out.isNull() ? FilterImage() : FilterImage(out, input.origin());
}

} // namespace parvello
