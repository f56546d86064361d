// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Segmentation.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/Segmentation.h"

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The hard mask of the leading whole vectors of a row of positions: each
// takes the class whose score, truncated toward zero, is greatest (ties to
// the lower class); white for the person classes, black otherwise. `scores`
// points at the row in the first class plane, `planeStride` floats apart.
// Returns how many positions it did.
int maskRow(const float *scores, size_t planeStride, int classes, int width, uint32_t *out) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  // The lane count depends on the target this copy is compiled for, so the loop covers floor(width
  // / n) * n positions and leaves the rest to the caller.
  const int n = int(hn::Lanes(d));
  const auto &person = Segmentation::personClassIndices;
  int x = 0;
  for (; x + n <= width; x += n) {
    auto best = hn::Trunc(hn::LoadU(d, scores + x));
    auto label = hn::Zero(di);
    // Class 0 starts as best, and the strict Gt keeps the earlier class on a tie: if class 0
    // scores 3.7 and class 2 scores 3.2, both truncate to 3 and class 0 keeps the label.
    for (int c = 1; c < classes; ++c) {
      const auto score = hn::Trunc(hn::LoadU(d, scores + size_t(c) * planeStride + x));
      const auto higher = hn::Gt(score, best);
      best = hn::IfThenElse(higher, score, best);
      // The float mask is rebound to the signed lanes so it can select among integer labels.
      label = hn::IfThenElse(hn::RebindMask(di, higher), hn::Set(di, c), label);
    }
    const auto foreground =
        hn::Or(hn::Or(hn::Eq(label, hn::Set(di, person[0])), hn::Eq(label, hn::Set(di, person[1]))),
               hn::Eq(label, hn::Set(di, person[2])));
    // Stored as 32-bit words: opaque white, or opaque black.
    const auto pixel = hn::IfThenElse(foreground, hn::Set(di, int32_t(0xffffffffu)),
                                      hn::Set(di, int32_t(0xff000000u)));
    hn::StoreU(pixel, di, reinterpret_cast<int32_t *>(out + x));
  }
  return x;
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/Simd.h"
#include "pixels/SmoothFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

namespace parvello {

// Registers every compiled copy of maskRow so HWY_DYNAMIC_DISPATCH can pick the best one the
// running processor supports.
HWY_EXPORT(maskRow);

QImage Segmentation::pixelBuffer(const Image &photo, int width, int height) {
  if (photo.isNull() || width <= 0 || height <= 0)
    return QImage();
  QImage buffer(width, height, QImage::Format_RGB32);
  if (buffer.isNull())
    return QImage();
  // Premultiplied pixels are exactly the photo drawn over black. Averaging
  // keeps a large photo's detail instead of skipping pixels; a big photo is
  // first sampled down to twice the size, which costs a tenth of averaging
  // it whole.
  const QImage &src = photo.qimage();
  // Both Mats wrap the QImages' own rows without copying, so cv::resize writes straight into
  // buffer.
  cv::Mat from(src.height(), src.width(), CV_8UC4, const_cast<uchar *>(src.constBits()),
               size_t(src.bytesPerLine()));
  cv::Mat to(height, width, CV_8UC4, buffer.bits(), size_t(buffer.bytesPerLine()));
  // Only when the photo exceeds four times the target on both axes: a 4000×3000 photo going to
  // 500×500 is first brought to 1000×1000. Each axis is scaled on its own, so the aspect ratio is
  // not kept.
  if (from.cols > 4 * width && from.rows > 4 * height) {
    cv::Mat half;
    cv::resize(from, half, cv::Size(2 * width, 2 * height), 0, 0, cv::INTER_LINEAR);
    from = half;
  }
  cv::resize(from, to, to.size(), 0, 0, cv::INTER_AREA);
  // RGB32 needs the top byte 0xff, so every pixel is forced opaque after the averaging.
  for (int y = 0; y < height; ++y) {
    auto *row = reinterpret_cast<QRgb *>(buffer.scanLine(y));
    for (int x = 0; x < width; ++x)
      row[x] |= 0xff000000u;
  }
  return buffer;
}

Image Segmentation::coarseMaskFromOutput(DeeplabOutput &output) {
  const cv::Mat &raw = output.ResizeBilinear_3__0();
  // The output is read as classes × rows × cols scores in one channel; anything else gives a null
  // Image.
  if (raw.empty() || raw.dims != 3 || raw.channels() != 1)
    return Image();
  const int classes = raw.size[0], rows = raw.size[1], cols = raw.size[2];
  cv::Mat scores; // continuous floats
  // convertTo yields a new continuous float Mat, so the plane arithmetic below holds for either
  // branch.
  if (raw.depth() == CV_32F && raw.isContinuous())
    scores = raw;
  else
    raw.convertTo(scores, CV_32F);

  QImage mask(cols, rows, QImage::Format_RGB32);
  if (mask.isNull())
    return Image();
  auto isForeground = [](int c) {
    return std::find(personClassIndices.begin(), personClassIndices.end(), c) !=
           personClassIndices.end();
  };
  const float *plane = scores.ptr<float>();
  // Class planes lie this many floats apart, which is the planeStride maskRow takes.
  const size_t positions = size_t(rows) * size_t(cols);
  const bool vector = Simd::enabled();
  for (int y = 0; y < rows; ++y) {
    const float *row = plane + size_t(y) * size_t(cols);
    auto *out = reinterpret_cast<uint32_t *>(mask.scanLine(y));
    // With vectors off, done is 0 and the scalar loop below does the whole row by the same rule.
    const int done = vector ? HWY_DYNAMIC_DISPATCH(maskRow)(row, positions, classes, cols, out) : 0;
    for (int x = done; x < cols; ++x) {
      float best = std::trunc(row[x]);
      int label = 0;
      for (int c = 1; c < classes; ++c) {
        const float score = std::trunc(row[size_t(c) * positions + size_t(x)]);
        if (score > best) {
          best = score;
          label = c;
        }
      }
      out[x] = isForeground(label) ? 0xffffffffu : 0xff000000u;
    }
  }
  return Image(mask, 1.0);
}

cv::Mat Segmentation::personMarginFromOutput(DeeplabOutput &output) {
  const cv::Mat &raw = output.ResizeBilinear_3__0();
  if (raw.empty() || raw.dims != 3 || raw.channels() != 1)
    return cv::Mat();
  const int classes = raw.size[0], rows = raw.size[1], cols = raw.size[2];
  cv::Mat scores;
  if (raw.depth() == CV_32F && raw.isContinuous())
    scores = raw;
  else
    raw.convertTo(scores, CV_32F);
  const size_t positions = size_t(rows) * size_t(cols);
  cv::Mat margin(rows, cols, CV_32F);
  const float *plane = scores.ptr<float>();
  float *out = margin.ptr<float>();
  for (size_t i = 0; i < positions; ++i) {
    // Raw scores are used here, not truncated ones; if no class falls on one side, its best stays
    // minus infinity and the margin is infinite.
    float person = -std::numeric_limits<float>::infinity(), other = person;
    for (int c = 0; c < classes; ++c) {
      const float score = plane[size_t(c) * positions + i];
      float &best = std::find(personClassIndices.begin(), personClassIndices.end(), c) !=
                            personClassIndices.end()
                        ? person
                        : other;
      best = std::max(best, score);
    }
    // Positive where the best person class beats every other class, negative elsewhere.
    out[i] = person - other;
  }
  return margin;
}

std::optional<Segmentation::Answer> Segmentation::segment(const Image &photo,
                                                          const QString &modelPath) {
  if (photo.isNull())
    return std::nullopt;
  // The model is loaded on every call, and any failure along the way gives nullopt.
  std::optional<Deeplab> network = Deeplab::load(modelPath);
  if (!network)
    return std::nullopt;
  const QImage buffer = pixelBuffer(photo, Deeplab::kInputSize, Deeplab::kInputSize);
  if (buffer.isNull())
    return std::nullopt;
  std::optional<DeeplabOutput> output = network->prediction(DeeplabInput(buffer));
  if (!output)
    return std::nullopt;
  // Both results come from one prediction, and a null or empty one fails the whole answer.
  Answer answer{coarseMaskFromOutput(*output), personMarginFromOutput(*output)};
  if (answer.mask.isNull() || answer.personMargin.empty())
    return std::nullopt;
  return answer;
}

Image Segmentation::coarseSegmentationMask(const Image &photo, const QString &modelPath) {
  const std::optional<Answer> answer = segment(photo, modelPath);
  return answer ? answer->mask : Image();
}

Image Segmentation::segmentationMask(const Image &photo, int screenScale,
                                     const QString &modelPath) {
  const QSize size = maskSizePx(photo.sizePt(), screenScale);
  if (size.isEmpty())
    return Image();
  const Image coarse = coarseSegmentationMask(photo, modelPath);
  if (coarse.isNull())
    return Image();
  // Stretched without interpolation: the blur below does the smoothing.
  const QImage stretched =
      coarse.qimage().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (stretched.isNull())
    return Image();
  SmoothFilter filter;
  filter.inputImage = FilterImage(Image(stretched, 1.0));
  const Image soft = filter.outputImage(QRect(QPoint(0, 0), size));
  // The soft mask is tagged with the screen scale that maskSizePx multiplied into its pixel size.
  return soft.isNull() ? Image() : soft.withScale(screenScale);
}

QSize Segmentation::maskSizePx(const QSizeF &photoPt, int screenScale) {
  // The negated test also rejects NaN sizes.
  if (!(photoPt.width() > 0 && photoPt.height() > 0) || screenScale < 1)
    return QSize();
  // The width is fixed at kMaskWidthPt points and the height follows the photo's aspect; both are
  // then multiplied by screenScale, with the height rounded and kept at least 1 pixel.
  const qreal heightPt = photoPt.height() / photoPt.width() * kMaskWidthPt;
  const qreal width = qreal(kMaskWidthPt) * screenScale;
  const qreal height = std::max<qreal>(1, std::round(heightPt * screenScale));
  // A photo many times taller than wide would need a mask beyond any use.
  if (width * height > qreal(Image::kMaxDecodePixels))
    return QSize();
  return QSize(int(width), int(height));
}

} // namespace parvello

#endif // HWY_ONCE
