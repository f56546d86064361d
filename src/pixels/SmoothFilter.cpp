#include "pixels/SmoothFilter.h"

#include "pixels/ColorSpace.h"
#include "pixels/GaussianBlur.h"
#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Smoothstep.h"

#include <algorithm>
#include <array>

namespace parvello {

namespace {

// A wide blur is computed on a plane reduced by a whole factor so that its
// sigma stays at least this many pixels there; the blurred plane is smooth
// enough that bilinear enlargement adds well under one grey level, and the
// blur costs a sixteenth at a 3× screen's mask size.
constexpr double kMinWorkingSigma = 4.0;

// The threshold over the blurred level in fine steps, as sRGB levels.
const std::array<uint8_t, ColorSpace::kEncodeSteps + 1> &thresholdTable() {
  static const auto table = [] {
    std::array<uint8_t, ColorSpace::kEncodeSteps + 1> t{};
    const uint8_t *encode = ColorSpace::encodeTable();
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = ColorSpace::toSrgb8(Smoothstep::value(SmoothFilter::kEdge0, SmoothFilter::kEdge1,
                                                   float(i) / ColorSpace::kEncodeSteps),
                                 encode);
    return t;
  }();
  return table;
}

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
  // blur's growth beyond the input. Both planes in the thread's scratch
  // memory.
  const int paddedRows = rows + 4 * p.reach, paddedCols = cols + 4 * p.reach;
  const int blurredRows = rows + 2 * p.reach, blurredCols = cols + 2 * p.reach;
  const ScratchBuffer planeMemory(size_t(paddedRows) * size_t(paddedCols));
  const ScratchBuffer blurredMemory(size_t(blurredRows) * size_t(blurredCols));
  cv::Mat plane(paddedRows, paddedCols, CV_32FC1, planeMemory.data());
  std::fill(planeMemory.data(), planeMemory.data() + plane.total(), 0.f);
  reduceRed(src, p.factor, plane, 2 * p.reach, rows, cols);
  cv::Mat blurred(blurredRows, blurredCols, CV_32FC1, blurredMemory.data());
  GaussianBlur::blurPadded(plane, p.sigma, blurred);

  // The blurred plane is enlarged back bilinearly and thresholded as each
  // pixel is made.
  constexpr int kSteps = ColorSpace::kEncodeSteps;
  const std::array<uint8_t, kSteps + 1> &threshold = thresholdTable();

  QImage out = PixelBufferPool::shared().image(rect.size());
  if (out.isNull())
    return Image();
  // Position of an output pixel's centre on the blurred plane.
  auto sample = [&p](int at, int grownStart, int size, int *index) {
    const float u = std::clamp((at - grownStart + 0.5f) / p.factor - 0.5f, 0.f, float(size - 1));
    *index = std::min(int(u), std::max(0, size - 2));
    return u - float(*index);
  };
  // Per output column: the left neighbour on the plane (an int in a float's
  // room) and the right one's weight.
  const ScratchBuffer columns(2 * size_t(rect.width()));
  int *x0 = reinterpret_cast<int *>(columns.data());
  float *wx = columns.data() + rect.width();
  for (int x = 0; x < rect.width(); ++x)
    wx[x] = sample(rect.left() + x, p.grownExtent.left(), blurred.cols, &x0[x]);
  Parallel::forRows(rect.height(), [&](int begin, int end) {
    const ScratchBuffer lineMemory(size_t(blurred.cols));
    float *line = lineMemory.data();
    for (int y = begin; y < end; ++y) {
      int y0;
      const float wy = sample(rect.top() + y, p.grownExtent.top(), blurred.rows, &y0);
      const float *a = blurred.ptr<float>(y0);
      const float *b = blurred.ptr<float>(std::min(y0 + 1, blurred.rows - 1));
      for (int i = 0; i < blurred.cols; ++i)
        line[i] = a[i] + (b[i] - a[i]) * wy;
      auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
      for (int x = 0; x < rect.width(); ++x) {
        const float l0 = line[x0[x]];
        const float l1 = line[std::min(x0[x] + 1, blurred.cols - 1)];
        const float level = std::clamp(l0 + (l1 - l0) * wx[x], 0.f, 1.f);
        const uint8_t m = threshold[size_t(level * kSteps + 0.5f)];
        row[x] = qRgb(m, m, m);
      }
    }
  });
  return Image(out, inputImage.image().scale());
}

} // namespace parvello
