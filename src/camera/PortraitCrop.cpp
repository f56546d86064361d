/*
 * Cuts the centred 3:4 portrait part of a picture with OpenCV and writes it into a pooled buffer,
 * mirrored when asked. Live frames are reduced to fit 480 x 640, while captures keep the crop's
 * own size.
 */
#include "camera/PortraitCrop.h"

#include "pixels/CentredCrop.h"
#include "pixels/PixelBufferPool.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace parvello {

QSize PortraitCrop::outputSize(const QSize &sizePx) {
  const QSize crop = CentredCrop::portrait(sizePx).size();
  // A crop within the limit keeps its size, and a larger one is scaled down keeping its shape. For
  // example, a 1080 x 1440 crop becomes 480 x 640.
  if (crop.width() <= kMaxSizePx.width() && crop.height() <= kMaxSizePx.height())
    return crop;
  return crop.scaled(kMaxSizePx, Qt::KeepAspectRatio);
}

Image PortraitCrop::apply(const QImage &picture, bool mirrored) {
  return cut(picture, mirrored, true);
}

Image PortraitCrop::full(const QImage &picture, bool mirrored) {
  return cut(picture, mirrored, false);
}

Image PortraitCrop::cut(const QImage &picture, bool mirrored, bool reduce) {
  if (picture.isNull())
    return {};
  // The Mat views below read each pixel as four 8-bit channels, so any other format is converted
  // first.
  const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRect crop = CentredCrop::portrait(source.size());
  const QSize size = reduce ? outputSize(source.size()) : crop.size();
  QImage out = PixelBufferPool::shared().image(size);
  if (out.isNull() || crop.isEmpty())
    return {};
  // whole and part wrap source's pixels without copying them, and target writes straight into
  // out's buffer.
  const cv::Mat whole(source.height(), source.width(), CV_8UC4,
                      const_cast<uchar *>(source.constBits()), size_t(source.bytesPerLine()));
  const cv::Mat part = whole(cv::Rect(crop.x(), crop.y(), crop.width(), crop.height()));
  cv::Mat target(out.height(), out.width(), CV_8UC4, out.bits(), size_t(out.bytesPerLine()));
  // Equal sizes need no reduction, so a plain copy or a flip fills the buffer.
  if (size == crop.size()) {
    if (mirrored)
      cv::flip(part, target, 1);
    else
      part.copyTo(target);
  } else {
    // Area averaging keeps a reduced frame free of aliasing.
    if (mirrored) {
      cv::Mat reduced;
      cv::resize(part, reduced, target.size(), 0, 0, cv::INTER_AREA);
      cv::flip(reduced, target, 1);
    } else {
      cv::resize(part, target, target.size(), 0, 0, cv::INTER_AREA);
    }
  }
  return Image(out, 1.0);
}

} // namespace parvello
