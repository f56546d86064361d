/*
 * Refines a coarse mask against its photo with a guided filter on the photo's luma. refine shrinks
 * the photo by block averaging and resizes the mask to that reduced size. It fits a per-pixel gain
 * and offset there, then spreads both bilinearly back over the full photo. At each pixel it
 * applies them to that pixel's own luma and stretches the result through a smooth step. It hands
 * each pixel's coverage to a callback. refinedMask writes the coverage as opaque grey; cutOut
 * scales the photo's premultiplied pixel by it.
 */
#include "pixels/MaskRefinement.h"

#include "pixels/BlockAverage.h"
#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ReducedCopyPosition.h"
#include "pixels/Smoothstep.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace parvello {

namespace {

// Returns 0 … 1 with Rec. 601 weights applied to the channels as given, so callers unpremultiply
// first.
float luma(QRgb p) {
  return (0.299f * float(qRed(p)) + 0.587f * float(qGreen(p)) + 0.114f * float(qBlue(p))) / 255.f;
}

// The fitted mask is stretched from this band to 0 … 1 through a smooth
// step, so the matte is firm: the guided filter's fit leaves a faint veil
// over the background between wisps of hair.
constexpr float kFloor = 0.2f, kCeiling = 0.8f;

// Runs `write(x, y, coverage)` for every pixel of the photo, coverage being
// the refined mask there (0 … 1).
template <typename Write> bool refine(const Image &photo, const Image &hardMask, Write write) {
  if (photo.isNull() || hardMask.isNull())
    return false;
  const QImage &src = photo.qimage();
  const int w = src.width(), h = src.height();
  const int shortSide = std::min(w, h);
  // The block is at least 1, so photos no larger than the working size are used as they are.
  const int block =
      std::clamp(shortSide / MaskRefinement::kWorkingShortSide, 1, BlockAverage::kMaxSide);
  // Integer division drops the right and bottom leftovers from the average; the crop below matches
  // this.
  const int lw = w / block, lh = h / block;
  // For example, a 1200 x 900 reduced photo gives 900 / 60 = 15, a 31 x 31 window; the radius is
  // never below 1.
  const int radius = std::max(1, int(std::lround(double(std::min(lw, lh)) / 60.0)));

  // The guide: the reduced photo's luma.
  const cv::Mat whole(h, w, CV_8UC4, const_cast<uchar *>(src.constBits()),
                      size_t(src.bytesPerLine()));
  cv::Mat reduced;
  if (block == 1)
    reduced = whole;
  else
    BlockAverage::run(whole(cv::Rect(0, 0, lw * block, lh * block)), block, block, reduced);
  cv::Mat guide(lh, lw, CV_32F);
  for (int y = 0; y < lh; ++y)
    for (int x = 0; x < lw; ++x)
      guide.at<float>(y, x) = luma(reduced.at<QRgb>(y, x));

  // The network's mask over the reduced photo, bilinear between its
  // positions.
  const QImage &hard = hardMask.qimage();
  cv::Mat coarse(hard.height(), hard.width(), CV_32F), mask;
  for (int y = 0; y < hard.height(); ++y)
    for (int x = 0; x < hard.width(); ++x)
      coarse.at<float>(y, x) = float(qRed(hard.pixel(x, y))) / 255.f;
  // Bilinear resize of the mask's red channel onto the guide's grid.
  cv::resize(coarse, mask, cv::Size(lw, lh), 0, 0, cv::INTER_LINEAR);

  // The guided filter's fits, averaged over the windows on each pixel.
  auto box = [radius](const cv::Mat &m) {
    cv::Mat out;
    // These are normalised means. Edge rows and columns are replicated, so borders are not
    // darkened by zero padding.
    cv::boxFilter(m, out, -1, cv::Size(2 * radius + 1, 2 * radius + 1), cv::Point(-1, -1), true,
                  cv::BORDER_REPLICATE);
    return out;
  };
  const cv::Mat meanGuide = box(guide), meanMask = box(mask);
  const cv::Mat covariance = box(guide.mul(mask)) - meanGuide.mul(meanMask);
  const cv::Mat variance = box(guide.mul(guide)) - meanGuide.mul(meanGuide);
  // The regulariser keeps the gain bounded where the guide is flat: at zero variance the gain is 0
  // and the fit falls back to the mean mask.
  const cv::Mat gainFit = covariance / (variance + MaskRefinement::kEdgeRegularisation);
  // Averaging the fits of every window covering a pixel smooths the gain and offset before they
  // are spread back up.
  const cv::Mat gain = box(gainFit), offset = box(meanMask - gainFit.mul(meanGuide));

  // Column positions depend only on x, so they are computed once and reused on every row.
  std::vector<ReducedCopyPosition> columns(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x)
    columns[size_t(x)] = ReducedCopyPosition::of(x, block, lw);
  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const ReducedCopyPosition row = ReducedCopyPosition::of(y, block, lh);
      const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
      const float *g0 = gain.ptr<float>(row.lower), *g1 = gain.ptr<float>(row.upper);
      const float *o0 = offset.ptr<float>(row.lower), *o1 = offset.ptr<float>(row.upper);
      for (int x = 0; x < w; ++x) {
        const ReducedCopyPosition &column = columns[size_t(x)];
        auto at = [&](const float *a, const float *b) {
          const float top = a[column.lower] + column.weight * (a[column.upper] - a[column.lower]);
          const float bottom =
              b[column.lower] + column.weight * (b[column.upper] - b[column.lower]);
          return top + row.weight * (bottom - top);
        };
        const QRgb p = in[x];
        const int alpha = qAlpha(p);
        // Partly transparent pixels are unpremultiplied before their luma is taken; fully
        // transparent ones count as black.
        const float y0 = alpha == 255 ? luma(p) : (alpha ? luma(qUnpremultiply(p)) : 0.f);
        write(x, y, Smoothstep::value(kFloor, kCeiling, at(g0, g1) * y0 + at(o0, o1)));
      }
    }
  });
  return true;
}

} // namespace

Image MaskRefinement::refinedMask(const Image &photo, const Image &hardMask) {
  if (photo.isNull())
    return Image();
  // The pooled image is not cleared, because refine writes every pixel when it succeeds.
  QImage out = PixelBufferPool::shared().image(photo.sizePx());
  if (out.isNull())
    return Image();
  const bool made = refine(photo, hardMask, [&out](int x, int y, float coverage) {
    // Rounds to the nearest level: for example, 0.5 gives 128.
    const int m = int(coverage * 255.f + 0.5f);
    reinterpret_cast<QRgb *>(out.scanLine(y))[x] = qRgb(m, m, m);
  });
  return made ? Image(out, photo.scale()) : Image();
}

Image MaskRefinement::cutOut(const Image &photo, const Image &hardMask) {
  if (photo.isNull())
    return Image();
  QImage out = PixelBufferPool::shared().image(photo.sizePx());
  if (out.isNull())
    return Image();
  const QImage &src = photo.qimage();
  const bool made = refine(photo, hardMask, [&](int x, int y, float coverage) {
    const QRgb p = reinterpret_cast<const QRgb *>(src.constScanLine(y))[x];
    // All four premultiplied channels scale together, so the pixel stays premultiplied: for
    // example, alpha 200 at coverage 0.5 becomes 100.
    auto part = [coverage](int v) { return int(float(v) * coverage + 0.5f); };
    reinterpret_cast<QRgb *>(out.scanLine(y))[x] =
        qRgba(part(qRed(p)), part(qGreen(p)), part(qBlue(p)), part(qAlpha(p)));
  });
  // On failure the pooled image is dropped and a null image returned.
  return made ? Image(out, photo.scale()) : Image();
}

} // namespace parvello
