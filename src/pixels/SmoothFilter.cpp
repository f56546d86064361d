#include "pixels/SmoothFilter.h"

#include "pixels/ColorSpace.h"
#include "pixels/GaussianBlur.h"
#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/Smoothstep.h"

#include <algorithm>
#include <vector>

namespace parvello {

namespace {

// A wide blur is computed on a plane reduced by a whole factor so that its
// sigma stays at least this many pixels there; the blurred plane is smooth
// enough that bilinear enlargement adds well under one grey level, and the
// blur costs a sixteenth at a 3× screen's mask size.
constexpr double kMinWorkingSigma = 4.0;

// Linear-light premultiplied red of every source pixel, averaged over
// factor × factor blocks into plane (offset by `pad` on each side). Pixels
// beyond the image count as transparent black.
void reduceRed(const QImage &src, int factor, cv::Mat &plane, int pad, int rows, int cols) {
  const float *lin = ColorSpace::toLinear8();
  const float norm = 1.f / float(factor * factor);
  Parallel::forRows(rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      float *out = plane.ptr<float>(y + pad) + pad;
      for (int sy = y * factor; sy < std::min(src.height(), (y + 1) * factor); ++sy) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        for (int x = 0; x < cols; ++x) {
          float sum = 0.f;
          for (int sx = x * factor; sx < std::min(src.width(), (x + 1) * factor); ++sx) {
            const int a = qAlpha(in[sx]);
            if (a == 255)
              sum += lin[qRed(in[sx])];
            else if (a > 0)
              sum += lin[std::min(255, (qRed(in[sx]) * 255 + a / 2) / a)] * float(a) / 255.f;
          }
          out[x] += sum;
        }
      }
      for (int x = 0; x < cols; ++x)
        out[x] *= norm;
    }
  });
}

} // namespace

SmoothFilter::Plan SmoothFilter::plan() const {
  const double sigma = inputImage.extent().width() / 90.0;
  const int factor = std::max(1, int(sigma / kMinWorkingSigma));
  const int reach = GaussianBlur::margin(sigma / factor);
  const QSize reduced((inputImage.extent().width() + factor - 1) / factor,
                      (inputImage.extent().height() + factor - 1) / factor);
  const QRect grown(inputImage.origin() - QPoint(reach, reach) * factor,
                    (reduced + QSize(2 * reach, 2 * reach)) * factor);
  return {factor, sigma / factor, reach, grown};
}

FilterImage SmoothFilter::outputImage() const {
  if (inputImage.isNull())
    return FilterImage();
  const QRect grown = plan().grownExtent;
  return FilterImage(outputImage(grown), grown.topLeft());
}

Image SmoothFilter::outputImage(const QRect &rect) const {
  if (inputImage.isNull() || rect.isEmpty())
    return Image();
  const Plan p = plan();
  const QImage &src = inputImage.image().qimage();
  const int cols = p.grownExtent.width() / p.factor - 2 * p.reach;
  const int rows = p.grownExtent.height() / p.factor - 2 * p.reach;

  // Padded twice: blurPadded takes one reach off each side, the other is the
  // blur's growth beyond the input.
  cv::Mat plane(rows + 4 * p.reach, cols + 4 * p.reach, CV_32FC1, cv::Scalar(0));
  reduceRed(src, p.factor, plane, 2 * p.reach, rows, cols);
  const cv::Mat blurred = GaussianBlur::blurPadded(plane, p.sigma);

  // Threshold table over the blurred level in fine steps; the blurred plane
  // is enlarged back bilinearly and thresholded as each pixel is made.
  constexpr int kSteps = ColorSpace::kEncodeSteps;
  const uint8_t *encode = ColorSpace::encodeTable();
  std::vector<uint8_t> threshold(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i)
    threshold[size_t(i)] =
        ColorSpace::toSrgb8(Smoothstep::value(kEdge0, kEdge1, float(i) / kSteps), encode);

  QImage out = PixelBufferPool::shared().image(rect.size());
  if (out.isNull())
    return Image();
  // Position of an output pixel's centre on the blurred plane.
  auto sample = [&p](int at, int grownStart, int size, int *index) {
    const float u = std::clamp((at - grownStart + 0.5f) / p.factor - 0.5f, 0.f, float(size - 1));
    *index = std::min(int(u), std::max(0, size - 2));
    return u - float(*index);
  };
  std::vector<int> x0(size_t(rect.width()));
  std::vector<float> wx(size_t(rect.width()));
  for (int x = 0; x < rect.width(); ++x)
    wx[size_t(x)] = sample(rect.left() + x, p.grownExtent.left(), blurred.cols, &x0[size_t(x)]);
  Parallel::forRows(rect.height(), [&](int begin, int end) {
    std::vector<float> line(size_t(blurred.cols));
    for (int y = begin; y < end; ++y) {
      int y0;
      const float wy = sample(rect.top() + y, p.grownExtent.top(), blurred.rows, &y0);
      const float *a = blurred.ptr<float>(y0);
      const float *b = blurred.ptr<float>(std::min(y0 + 1, blurred.rows - 1));
      for (int i = 0; i < blurred.cols; ++i)
        line[size_t(i)] = a[i] + (b[i] - a[i]) * wy;
      auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
      for (int x = 0; x < rect.width(); ++x) {
        const float l0 = line[size_t(x0[size_t(x)])];
        const float l1 = line[size_t(std::min(x0[size_t(x)] + 1, blurred.cols - 1))];
        const float level = std::clamp(l0 + (l1 - l0) * wx[size_t(x)], 0.f, 1.f);
        const uint8_t m = threshold[size_t(level * kSteps + 0.5f)];
        row[x] = qRgb(m, m, m);
      }
    }
  });
  return Image(out, inputImage.image().scale());
}

} // namespace parvello
