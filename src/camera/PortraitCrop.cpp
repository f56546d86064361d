#include "camera/PortraitCrop.h"

#include "pixels/PixelBufferPool.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace parvello {

QRect PortraitCrop::cropRect(const QSize &sizePx) {
  if (sizePx.isEmpty())
    return {};
  // Width : height = 3 : 4, as wide or as tall as the picture allows.
  int w = sizePx.width();
  int h = (w * 4 + 1) / 3;
  if (h > sizePx.height()) {
    h = sizePx.height();
    w = (h * 3 + 2) / 4;
  }
  w = qMin(w, sizePx.width());
  return {(sizePx.width() - w) / 2, (sizePx.height() - h) / 2, w, h};
}

QSize PortraitCrop::outputSize(const QSize &sizePx) {
  const QSize crop = cropRect(sizePx).size();
  if (crop.width() <= kMaxSizePx.width() && crop.height() <= kMaxSizePx.height())
    return crop;
  return crop.scaled(kMaxSizePx, Qt::KeepAspectRatio);
}

Image PortraitCrop::apply(const QImage &picture, bool mirrored) {
  if (picture.isNull())
    return {};
  const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRect crop = cropRect(source.size());
  const QSize size = outputSize(source.size());
  QImage out = PixelBufferPool::shared().image(size);
  if (out.isNull() || crop.isEmpty())
    return {};
  const cv::Mat whole(source.height(), source.width(), CV_8UC4,
                      const_cast<uchar *>(source.constBits()), size_t(source.bytesPerLine()));
  const cv::Mat part = whole(cv::Rect(crop.x(), crop.y(), crop.width(), crop.height()));
  cv::Mat target(out.height(), out.width(), CV_8UC4, out.bits(), size_t(out.bytesPerLine()));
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
