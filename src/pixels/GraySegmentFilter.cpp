#include "pixels/GraySegmentFilter.h"

#include "pixels/Parallel.h"

#include <opencv2/imgproc.hpp>

namespace parvello {

Image GraySegmentFilter::outputImage() const {
  if (inputImage.isNull() || maskImage.isNull())
    return Image();
  const QImage &photo = inputImage.qimage();
  const QImage &mask = maskImage.qimage();
  const int w = photo.width(), h = photo.height();

  // The mask's red channel, scaled by f about the bottom-left corner and
  // sampled at the photo's pixel centres. Inside the scaled mask its edge
  // pixels repeat; photo rows beyond it read 0.
  cv::Mat red(mask.height(), mask.width(), CV_8UC1);
  for (int y = 0; y < mask.height(); ++y) {
    const auto *s = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
    uchar *d = red.ptr<uchar>(y);
    for (int x = 0; x < mask.width(); ++x)
      d[x] = uchar(qRed(s[x]));
  }
  const double f = double(w) / mask.width();
  const cv::Matx23d toMask(1 / f, 0, 0.5 / f - 0.5, 0, 1 / f, mask.height() - (h - 0.5) / f - 0.5);
  cv::Mat m;
  cv::warpAffine(red, m, toMask, cv::Size(w, h), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                 cv::BORDER_REPLICATE);
  const double maskTop = h - f * mask.height();
  for (int y = 0; y < h && y + 0.5 < maskTop; ++y)
    m.row(y).setTo(0);

  QImage out(photo.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull())
    return Image();
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const QRgb *>(photo.constScanLine(y));
      const uchar *k = m.ptr<uchar>(y);
      auto *d = reinterpret_cast<QRgb *>(bits + y * stride);
      for (int x = 0; x < w; ++x) {
        // A dropped pixel is transparent black: a premultiplied pixel
        // cannot keep colour at zero alpha.
        if (k[x] == 0) {
          d[x] = 0;
          continue;
        }
        const float mk = k[x] * (1.f / 255.f);
        const float r = float(qRed(s[x])), g = float(qGreen(s[x])), b = float(qBlue(s[x]));
        const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
        auto mix = [&](float c) {
          return int(std::clamp(luma + (c - luma) * mk + 0.5f, 0.f, 255.f));
        };
        d[x] = qRgb(mix(r), mix(g), mix(b));
      }
    }
  });
  return Image(out, inputImage.scale());
}

} // namespace parvello
