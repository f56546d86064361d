/*
 * Sharpens a picture by running a separable Gaussian with repeated edges over linear-light float
 * bands decoded from the source. For each blurred row span it mixes the source pixels with the
 * blur and writes the sharpened result into a pooled output buffer. The output has the input's
 * size and scale.
 */
#include "pixels/UnsharpMaskFilter.h"

#include "pixels/LinearPixels.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/SeparableGaussian.h"

namespace parvello {

Image UnsharpMaskFilter::apply(const Image &image, double sigma, double amount) {
  const float intensity = float(amount);
  // A non-positive sigma or a zero amount returns the input unchanged.
  if (sigma <= 0 || intensity == 0.f)
    return image;
  const QImage &src = image.qimage();
  const std::shared_ptr<const SlidingGaussian> kernel = SlidingGaussian::shared(sigma);
  // The layout follows the source's pixel format and sets how many float channels each band holds.
  const auto layout = LinearPixels::layoutFor(src);
  const int cn = LinearPixels::channels(layout);
  QImage out = PixelBufferPool::shared().image(src.size());
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  SeparableGaussian::run(
      *kernel, {src.size(), cn, SeparableGaussian::Edges::Repeat, src.rect()},
      [&](int row, int count, int x0, int x1, float *dst) {
        LinearPixels::decodeBand(src, row, count, x0, x1, layout, dst, SeparableGaussian::kBand);
      },
      [&](int y, int x0, int x1, const float *blurred) {
        LinearPixels::sharpenRow(reinterpret_cast<const QRgb *>(src.constScanLine(y)) + x0, blurred,
                                 layout, x1 - x0, intensity,
                                 reinterpret_cast<QRgb *>(bits + y * stride) + x0);
      });
  // The source scale is kept.
  return Image(out, image.scale());
}

} // namespace parvello
