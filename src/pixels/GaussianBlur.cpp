/*
 * Implements the blur entry points on SeparableGaussian::run, which pulls bands of rows through a
 * source callback and hands finished rows to a sink. apply decodes the picture to linear floats
 * and blurs it with transparent edges into a pooled buffer grown by the reach, then moves the
 * origin to match. applyClamped repeats the edge pixels and keeps the size. blurPadded works on
 * float planes the caller has already padded.
 */
#include "pixels/GaussianBlur.h"

#include "pixels/LinearPixels.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/SeparableGaussian.h"

#include <cstring>
#include <vector>

namespace parvello {

int GaussianBlur::margin(double sigma) {
  // Three standard deviations rounded up, and at least 1 for any positive sigma: sigma 0.2 gives
  // 1, and sigma 2.5 gives 8.
  return sigma > 0 ? std::max(1, int(std::ceil(3.0 * sigma))) : 0;
}

void GaussianBlur::blurPadded(const cv::Mat &padded, double sigma, cv::Mat &out) {
  const std::shared_ptr<const SlidingGaussian> shared = SlidingGaussian::shared(sigma);
  const SlidingGaussian &kernel = *shared;
  const int reach = kernel.reach(), cn = padded.channels();
  // The result is the interior of the padded plane: a 100x80 plane with reach 8 gives 84x64.
  out.create(padded.rows - 2 * reach, padded.cols - 2 * reach, padded.type());
  constexpr int band = SeparableGaussian::kBand;
  SeparableGaussian::run(
      kernel,
      {QSize(padded.cols, padded.rows), cn, SeparableGaussian::Edges::Transparent,
       QRect(reach, reach, out.cols, out.rows)},
      [&](int row, int count, int x0, int x1, float *dst) {
        // The band buffer is column-major: each column x holds kBand rows of cn floats, so row i
        // of column x starts at ((x - x0) * band + i) * cn.
        for (int i = 0; i < count; ++i) {
          const float *src = padded.ptr<float>(row + i);
          for (int x = x0; x < x1; ++x)
            std::memcpy(dst + ((x - x0) * band + i) * cn, src + x * cn, sizeof(float) * size_t(cn));
        }
      },
      [&](int y, int x0, int x1, const float *values) {
        // Padded row y and column x0 land reach pixels earlier in out.
        std::memcpy(out.ptr<float>(y - reach) + (x0 - reach) * cn, values,
                    sizeof(float) * size_t((x1 - x0) * cn));
      });
}

namespace {

// Weighted share of a row of ones that falls inside [0, length) after
// blurring, for each of length + 2 * reach output positions.
void blurredOnes(int length, const std::vector<float> &weights, int reach, float *out) {
  // Output position i sits at input position i - reach, so its kernel covers inputs i - 2*reach to
  // i. With length 1 and reach 1, the three outputs are w[2], w[1] and w[0].
  for (int i = 0; i < length + 2 * reach; ++i) {
    float sum = 0.f;
    for (int k = -reach; k <= reach; ++k) {
      const int src = i - reach + k;
      if (src >= 0 && src < length)
        sum += weights[size_t(k + reach)];
    }
    out[i] = sum;
  }
}

// Loads bands of a picture's rows as linear floats.
auto decoder(const QImage &src, LinearPixels::Layout layout) {
  return [&src, layout](int row, int count, int x0, int x1, float *band) {
    LinearPixels::decodeBand(src, row, count, x0, x1, layout, band, SeparableGaussian::kBand);
  };
}

} // namespace

FilterImage GaussianBlur::apply(const FilterImage &input, double sigma) {
  if (input.isNull() || sigma <= 0)
    return input;
  const QImage &src = input.image().qimage();
  const std::shared_ptr<const SlidingGaussian> shared = SlidingGaussian::shared(sigma);
  const SlidingGaussian &kernel = *shared;
  const int reach = kernel.reach();
  const auto layout = LinearPixels::layoutFor(src);
  const int cn = LinearPixels::channels(layout);
  QImage out = PixelBufferPool::shared().image(src.size() + QSize(2 * reach, 2 * reach));
  if (out.isNull())
    return FilterImage();
  // An opaque input's blurred alpha is separable: the product of the
  // blurred row and column coverage.
  const bool opaque = layout != LinearPixels::Layout::Rgba;
  const ScratchBuffer coverage(opaque ? size_t(out.width() + out.height()) : 0);
  const float *cols = coverage.data(), *rows = coverage.data() + out.width();
  // Coverage is filled only for opaque inputs; otherwise the buffer is empty and cols and rows are
  // never read.
  if (opaque) {
    blurredOnes(src.width(), kernel.weights(), reach, coverage.data());
    blurredOnes(src.height(), kernel.weights(), reach, coverage.data() + out.width());
  }
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  SeparableGaussian::run(
      kernel,
      {src.size(), cn, SeparableGaussian::Edges::Transparent,
       QRect(-reach, -reach, out.width(), out.height())},
      decoder(src, layout), [&](int y, int x0, int x1, const float *values) {
        // The output region starts at (-reach, -reach), so plane row y and column x0 sit reach
        // pixels further in within the buffer.
        auto *d = reinterpret_cast<QRgb *>(bits + (y + reach) * stride) + x0 + reach;
        if (!opaque)
          LinearPixels::encodeRow(values, cn, x1 - x0, d);
        else
          LinearPixels::encodeRow(values, cn, x1 - x0, d, cols + x0 + reach, rows[y + reach]);
      });
  // Moving the origin out by the reach keeps the blurred picture aligned with the input on the
  // filter plane.
  return FilterImage(Image(out, input.image().scale()), input.origin() - QPoint(reach, reach));
}

Image GaussianBlur::applyClamped(const Image &input, double sigma) {
  if (input.isNull() || sigma <= 0)
    return input;
  const QImage &src = input.qimage();
  const std::shared_ptr<const SlidingGaussian> kernel = SlidingGaussian::shared(sigma);
  const auto layout = LinearPixels::layoutFor(src);
  const int cn = LinearPixels::channels(layout);
  QImage out = PixelBufferPool::shared().image(src.size());
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  // Repeated edges and a region equal to the source rect give a same-size result that needs no
  // coverage correction.
  SeparableGaussian::run(*kernel, {src.size(), cn, SeparableGaussian::Edges::Repeat, src.rect()},
                         decoder(src, layout), [&](int y, int x0, int x1, const float *values) {
                           LinearPixels::encodeRow(values, cn, x1 - x0,
                                                   reinterpret_cast<QRgb *>(bits + y * stride) +
                                                       x0);
                         });
  return Image(out, input.scale());
}

} // namespace parvello
