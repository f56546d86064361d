#include "pixels/Segmentation.h"

#include "pixels/SmoothFilter.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace parvello {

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
  cv::Mat from(src.height(), src.width(), CV_8UC4, const_cast<uchar *>(src.constBits()),
               size_t(src.bytesPerLine()));
  cv::Mat to(height, width, CV_8UC4, buffer.bits(), size_t(buffer.bytesPerLine()));
  if (from.cols > 4 * width && from.rows > 4 * height) {
    cv::Mat half;
    cv::resize(from, half, cv::Size(2 * width, 2 * height), 0, 0, cv::INTER_LINEAR);
    from = half;
  }
  cv::resize(from, to, to.size(), 0, 0, cv::INTER_AREA);
  for (int y = 0; y < height; ++y) {
    auto *row = reinterpret_cast<QRgb *>(buffer.scanLine(y));
    for (int x = 0; x < width; ++x)
      row[x] |= 0xff000000u;
  }
  return buffer;
}

Image Segmentation::coarseMaskFromOutput(DeeplabOutput &output) {
  const cv::Mat &raw = output.ResizeBilinear_3__0();
  if (raw.empty() || raw.dims != 3 || raw.channels() != 1)
    return Image();
  const int classes = raw.size[0], rows = raw.size[1], cols = raw.size[2];
  cv::Mat scores; // continuous floats
  if (raw.depth() == CV_32F && raw.isContinuous())
    scores = raw;
  else
    raw.convertTo(scores, CV_32F);

  // Class-major sweep: one contiguous plane per class, so the inner loop
  // runs straight through memory.
  const size_t positions = size_t(rows) * size_t(cols);
  const float *plane = scores.ptr<float>();
  std::vector<float> best(positions);
  std::vector<int> label(positions, 0);
  for (size_t i = 0; i < positions; ++i)
    best[i] = std::trunc(plane[i]);
  for (int c = 1; c < classes; ++c) {
    plane += positions;
    for (size_t i = 0; i < positions; ++i) {
      const float score = std::trunc(plane[i]);
      if (score > best[i]) {
        best[i] = score;
        label[i] = c;
      }
    }
  }

  QImage mask(cols, rows, QImage::Format_RGB32);
  if (mask.isNull())
    return Image();
  auto isForeground = [](int c) {
    return std::find(personClassIndices.begin(), personClassIndices.end(), c) !=
           personClassIndices.end();
  };
  for (int y = 0; y < rows; ++y) {
    auto *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
    const int *labels = label.data() + size_t(y) * cols;
    for (int x = 0; x < cols; ++x)
      row[x] = isForeground(labels[x]) ? 0xffffffffu : 0xff000000u;
  }
  return Image(mask, 1.0);
}

Image Segmentation::coarseSegmentationMask(const Image &photo, const QString &modelPath) {
  if (photo.isNull())
    return Image();
  std::optional<Deeplab> network = Deeplab::load(modelPath);
  if (!network)
    return Image();
  const QImage buffer = pixelBuffer(photo, Deeplab::kInputSize, Deeplab::kInputSize);
  if (buffer.isNull())
    return Image();
  std::optional<DeeplabOutput> output = network->prediction(DeeplabInput(buffer));
  if (!output)
    return Image();
  return coarseMaskFromOutput(*output);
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
  return soft.isNull() ? Image() : soft.withScale(screenScale);
}

QSize Segmentation::maskSizePx(const QSizeF &photoPt, int screenScale) {
  if (!(photoPt.width() > 0 && photoPt.height() > 0) || screenScale < 1)
    return QSize();
  const qreal heightPt = photoPt.height() / photoPt.width() * kMaskWidthPt;
  const qreal width = qreal(kMaskWidthPt) * screenScale;
  const qreal height = std::max<qreal>(1, std::round(heightPt * screenScale));
  // A photo many times taller than wide would need a mask beyond any use.
  if (width * height > qreal(Image::kMaxDecodePixels))
    return QSize();
  return QSize(int(width), int(height));
}

} // namespace parvello
