#include "pixels/BitmapContext.h"

#include "pixels/Parallel.h"
#include "pixels/PixelBlend.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace parvello {

namespace {

QImage makeBitmap(QSize px) {
  if (px.width() <= 0 || px.height() <= 0 ||
      qint64(px.width()) * px.height() > BitmapContext::kMaxPixels)
    return QImage();
  QImage bitmap(px, QImage::Format_ARGB32_Premultiplied);
  if (!bitmap.isNull())
    bitmap.fill(Qt::transparent);
  return bitmap;
}

cv::Mat wrap(const QImage &image) {
  return cv::Mat(image.height(), image.width(), image.depth() == 8 ? CV_8UC1 : CV_8UC4,
                 const_cast<uchar *>(image.constBits()), size_t(image.bytesPerLine()));
}

// Share of pixel i's span [i, i + 1) inside [lo, hi).
float spanCoverage(int i, double lo, double hi) {
  return float(std::clamp(std::min(i + 1.0, hi) - std::max(double(i), lo), 0.0, 1.0));
}

// The source (CV_8UC1 or CV_8UC4) placed into rectPx, for the pixels of
// `roi` (a part of the bitmap). Pixels only partly inside rectPx are scaled
// by their covered area.
cv::Mat place(const cv::Mat &source, const QRectF &rectPx, const cv::Rect &roi) {
  cv::Mat src = source;
  double sx = rectPx.width() / src.cols, sy = rectPx.height() / src.rows;
  if (sx < 0.5 || sy < 0.5) {
    // Average areas first so strong reductions do not alias.
    const cv::Size reduced(std::max(1, int(std::lround(src.cols * std::min(1.0, sx)))),
                           std::max(1, int(std::lround(src.rows * std::min(1.0, sy)))));
    cv::resize(source, src, reduced, 0, 0, cv::INTER_AREA);
    sx = rectPx.width() / src.cols;
    sy = rectPx.height() / src.rows;
  }
  cv::Mat layer;
  const bool aligned = sx == 1.0 && sy == 1.0 && rectPx.x() == std::floor(rectPx.x()) &&
                       rectPx.y() == std::floor(rectPx.y());
  if (aligned) {
    layer = src(cv::Rect(roi.x - int(rectPx.x()), roi.y - int(rectPx.y()), roi.width, roi.height));
  } else {
    // Pixel centres: destination X + 0.5 shows source (X + 0.5 - left) / sx.
    const cv::Matx23d m(sx, 0, rectPx.x() + 0.5 * sx - 0.5 - roi.x, 0, sy,
                        rectPx.y() + 0.5 * sy - 0.5 - roi.y);
    cv::warpAffine(src, layer, m, roi.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  }
  // Partly covered border pixels of the rectangle.
  std::vector<float> cx(size_t(roi.width)), cy(size_t(roi.height));
  bool partial = false;
  for (int x = 0; x < roi.width; ++x)
    partial |= (cx[size_t(x)] = spanCoverage(roi.x + x, rectPx.left(), rectPx.right())) < 1.f;
  for (int y = 0; y < roi.height; ++y)
    partial |= (cy[size_t(y)] = spanCoverage(roi.y + y, rectPx.top(), rectPx.bottom())) < 1.f;
  if (!partial)
    return layer;
  if (aligned)
    layer = layer.clone();
  const int cn = layer.channels();
  for (int y = 0; y < roi.height; ++y) {
    uchar *row = layer.ptr<uchar>(y);
    for (int x = 0; x < roi.width; ++x) {
      const float k = cx[size_t(x)] * cy[size_t(y)];
      if (k < 1.f)
        for (int c = 0; c < cn; ++c)
          row[cn * x + c] = uchar(row[cn * x + c] * k + 0.5f);
    }
  }
  return layer;
}

// The pixel rectangle of the bitmap that rectPx touches.
cv::Rect touched(const QRectF &rectPx, QSize bitmap) {
  const int x0 = std::max(0, int(std::floor(rectPx.left())));
  const int y0 = std::max(0, int(std::floor(rectPx.top())));
  const int x1 = std::min(bitmap.width(), int(std::ceil(rectPx.right())));
  const int y1 = std::min(bitmap.height(), int(std::ceil(rectPx.bottom())));
  return x1 > x0 && y1 > y0 ? cv::Rect(x0, y0, x1 - x0, y1 - y0) : cv::Rect();
}

QRectF toPixels(const QRectF &rectPt, qreal scale) {
  return QRectF(rectPt.x() * scale, rectPt.y() * scale, rectPt.width() * scale,
                rectPt.height() * scale);
}

} // namespace

BitmapContext::BitmapContext(QSizeF sizePt, qreal scale) : scale_(scale > 0 ? scale : 1.0) {
  // Round up, ignoring float noise just above a whole number.
  const QSize px(int(std::ceil(sizePt.width() * scale_ - 1e-6)),
                 int(std::ceil(sizePt.height() * scale_ - 1e-6)));
  bitmap_ = makeBitmap(px);
}

BitmapContext::BitmapContext(QSize sizePx, qreal scale)
    : bitmap_(makeBitmap(sizePx)), scale_(scale > 0 ? scale : 1.0) {}

void BitmapContext::clipToMask(const Image &mask, const QRectF &rectPt) {
  if (!isValid())
    return;
  cv::Mat clip = cv::Mat::zeros(bitmap_.height(), bitmap_.width(), CV_8UC1);
  const QRectF rectPx = toPixels(rectPt, scale_);
  const cv::Rect roi = touched(rectPx, bitmap_.size());
  if (!mask.isNull() && !rectPx.isEmpty() && roi.area() > 0) {
    // Grey level of the mask's pixels (a luma, exact for grey masks).
    const QImage &m = mask.qimage();
    cv::Mat grey(m.height(), m.width(), CV_8UC1);
    for (int y = 0; y < m.height(); ++y) {
      const auto *s = reinterpret_cast<const QRgb *>(m.constScanLine(y));
      uchar *d = grey.ptr<uchar>(y);
      for (int x = 0; x < m.width(); ++x)
        d[x] = uchar((77 * qRed(s[x]) + 150 * qGreen(s[x]) + 29 * qBlue(s[x]) + 128) >> 8);
    }
    place(grey, rectPx, roi).copyTo(clip(roi));
  }
  if (!coverage_.empty())
    cv::multiply(coverage_, clip, clip, 1.0 / 255.0);
  coverage_ = clip;
}

void BitmapContext::drawImage(const Image &image, const QRectF &rectPt, BlendMode mode,
                              qreal alpha) {
  if (!isValid() || image.isNull() || rectPt.isEmpty())
    return;
  const int alpha8 = int(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  const QRectF rectPx = toPixels(rectPt, scale_);
  const cv::Rect roi = touched(rectPx, bitmap_.size());
  if (alpha8 == 0 || roi.area() == 0)
    return;
  const cv::Mat layer = place(wrap(image.qimage()), rectPx, roi);
  uchar *bits = bitmap_.bits(); // detaches once, before the threads start
  const qsizetype stride = bitmap_.bytesPerLine();
  Parallel::forRows(roi.height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      uchar *dst = bits + (roi.y + y) * stride + 4 * roi.x;
      const uchar *src = layer.ptr<uchar>(y);
      const uchar *cov = coverage_.empty() ? nullptr : coverage_.ptr<uchar>(roi.y + y) + roi.x;
      if (mode == BlendMode::Screen)
        PixelBlend::screenRow(dst, src, cov, alpha8, roi.width);
      else
        PixelBlend::normalRow(dst, src, cov, alpha8, roi.width);
    }
  });
}

} // namespace parvello
