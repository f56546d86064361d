#include "pixels/BitmapContext.h"

#include "pixels/BilinearScale.h"
#include "pixels/BlockAverage.h"
#include "pixels/GreyLevels.h"
#include "pixels/Parallel.h"
#include "pixels/PixelBlend.h"
#include "pixels/PixelBufferPool.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstring>

namespace parvello {

namespace {

// The pixels are written when first drawn (see BitmapContext::blank_).
QImage makeBitmap(QSize px) {
  if (px.width() <= 0 || px.height() <= 0 ||
      qint64(px.width()) * px.height() > BitmapContext::kMaxPixels)
    return QImage();
  return PixelBufferPool::shared().image(px);
}

cv::Mat wrap(const QImage &image) {
  return cv::Mat(image.height(), image.width(), image.depth() == 8 ? CV_8UC1 : CV_8UC4,
                 const_cast<uchar *>(image.constBits()), size_t(image.bytesPerLine()));
}

// A CV_8UC1 or CV_8UC4 matrix over pooled memory, which `holder` keeps.
cv::Mat pooledMat(cv::Size size, int type, QImage &holder) {
  PixelBufferPool &pool = PixelBufferPool::shared();
  holder =
      pool.image(QSize(size.width, size.height),
                 type == CV_8UC1 ? QImage::Format_Grayscale8 : QImage::Format_ARGB32_Premultiplied);
  if (holder.isNull())
    return cv::Mat(size, type);
  const cv::Mat pixels(size, type, holder.bits(), size_t(holder.bytesPerLine()));
  // Written through the matrix only, so it may be kept already: the next
  // drawing of this size gets the same picture once this one lets go.
  pool.keep(holder);
  return pixels;
}

// Share of pixel i's span [i, i + 1) inside [lo, hi).
float spanCoverage(int i, double lo, double hi) {
  return float(std::clamp(std::min(i + 1.0, hi) - std::max(double(i), lo), 0.0, 1.0));
}

// A source ready to be resampled into a rectangle: strong reductions are
// area-averaged first so they do not alias.
struct Placement {
  cv::Mat src;
  double sx, sy; // scale from src pixels to bitmap pixels
  bool aligned;  // src pixels fall exactly on bitmap pixels
  QImage memory; // pooled pixels of a reduced src
};

Placement prepare(const cv::Mat &source, const QRectF &rectPx) {
  Placement p{source, rectPx.width() / source.cols, rectPx.height() / source.rows, false, {}};
  if (p.sx < 0.5 || p.sy < 0.5) {
    // Averaged over whole blocks (the fastest area reduction), leaving at
    // most a halving to the resampling. Pixels of a last, partial block
    // are left out: the resampling repeats the edge over that sliver.
    const int kx = std::max(1, int(1 / p.sx + 1e-9)), ky = std::max(1, int(1 / p.sy + 1e-9));
    const cv::Size reduced(std::max(1, source.cols / kx), std::max(1, source.rows / ky));
    const cv::Rect whole(0, 0, std::min(source.cols, reduced.width * kx),
                         std::min(source.rows, reduced.height * ky));
    p.src = pooledMat(reduced, source.type(), p.memory);
    if (source.type() == CV_8UC4 &&
        whole.size() == cv::Size(reduced.width * kx, reduced.height * ky) &&
        kx <= BlockAverage::kMaxSide && ky <= BlockAverage::kMaxSide)
      BlockAverage::run(source(whole), kx, ky, p.src);
    else
      cv::resize(source(whole), p.src, reduced, 0, 0, cv::INTER_AREA);
    p.sx *= kx;
    p.sy *= ky;
  }
  p.aligned = p.sx == 1.0 && p.sy == 1.0 && rectPx.x() == std::floor(rectPx.x()) &&
              rectPx.y() == std::floor(rectPx.y());
  return p;
}

// Shares of the bitmap's pixels in `roi` inside rectPx, per column and row
// of roi. Only the outermost columns and rows can be partly covered.
struct EdgeCoverage {
  QRectF rectPx;
  cv::Rect roi;

  float column(int x) const { return spanCoverage(roi.x + x, rectPx.left(), rectPx.right()); }
  float row(int y) const { return spanCoverage(roi.y + y, rectPx.top(), rectPx.bottom()); }
  // False when every pixel is wholly inside.
  bool partial() const {
    return column(0) < 1.f || column(roi.width - 1) < 1.f || row(0) < 1.f ||
           row(roi.height - 1) < 1.f;
  }
};

// Scales partly covered pixels of a layer by their covered area.
void scaleEdges(cv::Mat &layer, const EdgeCoverage &c) {
  const int cn = layer.channels();
  auto scale = [cn](uchar *pixel, float k) {
    for (int ch = 0; ch < cn; ++ch)
      pixel[ch] = uchar(pixel[ch] * k + 0.5f);
  };
  const int last = layer.cols - 1;
  const float left = c.column(0), right = c.column(last);
  for (int y = 0; y < layer.rows; ++y) {
    uchar *row = layer.ptr<uchar>(y);
    if (const float cy = c.row(y); cy < 1.f) {
      for (int x = 0; x < layer.cols; ++x)
        scale(row + cn * x, c.column(x) * cy);
    } else {
      if (left < 1.f)
        scale(row, left);
      if (last > 0 && right < 1.f)
        scale(row + cn * last, right);
    }
  }
}

// Resamples a prepared (unaligned) source into `out`, the pixels of `roi`.
void resample(const Placement &p, const QRectF &rectPx, const cv::Rect &roi, cv::Mat &out) {
  // Pixel centres: destination X + 0.5 shows source (X + 0.5 - left) / sx.
  if (p.src.type() == CV_8UC4) {
    BilinearScale::run(p.src, p.sx, p.sy, rectPx.x() - roi.x, rectPx.y() - roi.y, roi.size(), out);
    return;
  }
  const cv::Matx23d m(p.sx, 0, rectPx.x() + 0.5 * p.sx - 0.5 - roi.x, 0, p.sy,
                      rectPx.y() + 0.5 * p.sy - 0.5 - roi.y);
  cv::warpAffine(p.src, out, m, roi.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
}

// The source (CV_8UC1 or CV_8UC4) placed into rectPx, for the pixels of
// `roi` (a part of the bitmap). Pixels only partly inside rectPx are scaled
// by their covered area. A layer not simply showing the source's pixels is
// made in pooled memory that `holder` keeps.
cv::Mat place(const cv::Mat &source, const QRectF &rectPx, const cv::Rect &roi, QImage &holder) {
  const Placement p = prepare(source, rectPx);
  const EdgeCoverage coverage{rectPx, roi};
  const bool partial = coverage.partial();
  cv::Mat layer;
  if (p.aligned) {
    const cv::Mat shown =
        p.src(cv::Rect(roi.x - int(rectPx.x()), roi.y - int(rectPx.y()), roi.width, roi.height));
    if (!partial)
      return shown;
    layer = pooledMat(roi.size(), shown.type(), holder);
    shown.copyTo(layer);
  } else {
    layer = pooledMat(roi.size(), p.src.type(), holder);
    resample(p, rectPx, roi, layer);
  }
  if (partial)
    scaleEdges(layer, coverage);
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
  QImage clipMemory;
  cv::Mat clip = pooledMat(cv::Size(bitmap_.width(), bitmap_.height()), CV_8UC1, clipMemory);
  const QRectF rectPx = toPixels(rectPt, scale_);
  const cv::Rect roi = touched(rectPx, bitmap_.size());
  const bool shown = !mask.isNull() && !rectPx.isEmpty() && roi.area() > 0;
  if (shown && mask.qimage().size() == bitmap_.size() && rectPx.x() == 0 && rectPx.y() == 0 &&
      rectPx.width() == clip.cols && rectPx.height() == clip.rows) {
    // The mask lies exactly on the bitmap's pixels: its grey levels are the
    // clip, with no placing and nothing outside it.
    GreyLevels::run(mask.qimage(), clip);
  } else {
    // Row by row: a matrix's setTo allocates for its value.
    for (int y = 0; y < clip.rows; ++y)
      std::memset(clip.ptr<uchar>(y), 0, size_t(clip.cols));
    if (shown) {
      const QImage &m = mask.qimage();
      QImage greyMemory, layerMemory;
      cv::Mat grey = pooledMat(cv::Size(m.width(), m.height()), CV_8UC1, greyMemory);
      GreyLevels::run(m, grey);
      place(grey, rectPx, roi, layerMemory).copyTo(clip(roi));
    }
  }
  if (!coverage_.empty())
    cv::multiply(coverage_, clip, clip, 1.0 / 255.0);
  coverage_ = clip;
  coverageMemory_ = clipMemory;
}

void BitmapContext::clear() {
  if (blank_)
    bitmap_.fill(Qt::transparent);
  blank_ = false;
}

Image BitmapContext::image() const {
  if (!isValid())
    return Image();
  if (!blank_)
    return Image(bitmap_, scale_);
  QImage transparent = PixelBufferPool::shared().image(bitmap_.size());
  if (transparent.isNull())
    return Image();
  transparent.fill(Qt::transparent);
  return Image(transparent, scale_);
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
  const cv::Mat source = wrap(image.qimage());

  // Drawn over nothing, unclipped, opaque and over the whole bitmap, the
  // source-over result is the resampled source itself: it replaces the
  // bitmap (sharing the image's pixels when they fit exactly).
  if (blank_ && mode == BlendMode::Normal && alpha8 == 255 && coverage_.empty() &&
      roi == cv::Rect(0, 0, bitmap_.width(), bitmap_.height())) {
    const Placement p = prepare(source, rectPx);
    const EdgeCoverage coverage{rectPx, roi};
    const bool partial = coverage.partial();
    if (p.aligned && !partial && p.src.size() == roi.size() && p.src.data == source.data) {
      // The unused picture is lent again by the next request of its size
      // (this context's own, when it draws over the shared pixels).
      PixelBufferPool::shared().keep(bitmap_);
      bitmap_ = image.qimage();
      blank_ = false;
      return;
    }
    cv::Mat target(bitmap_.height(), bitmap_.width(), CV_8UC4, bitmap_.bits(),
                   size_t(bitmap_.bytesPerLine()));
    if (p.aligned)
      p.src(cv::Rect(-int(rectPx.x()), -int(rectPx.y()), roi.width, roi.height)).copyTo(target);
    else
      resample(p, rectPx, roi, target);
    if (partial)
      scaleEdges(target, coverage);
    blank_ = false;
    return;
  }

  clear();
  QImage layerMemory;
  const cv::Mat layer = place(source, rectPx, roi, layerMemory);
  // A bitmap sharing its pixels (with a drawn image) gets new ones, blended
  // straight from the shared rows instead of copied first.
  QImage shared;
  if (!bitmap_.isDetached()) {
    shared = bitmap_;
    bitmap_ = PixelBufferPool::shared().image(shared.size());
    if (bitmap_.isNull()) {
      bitmap_ = shared;
      return;
    }
  }
  const bool copyRest = !shared.isNull();
  uchar *bits = bitmap_.bits();
  const QImage &below = copyRest ? shared : bitmap_;
  const qsizetype stride = bitmap_.bytesPerLine();
  const int w = bitmap_.width();
  Parallel::forRows(bitmap_.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      uchar *out = bits + y * stride;
      const uchar *from = below.constScanLine(y);
      if (y < roi.y || y >= roi.y + roi.height) {
        if (copyRest)
          std::memcpy(out, from, size_t(w) * 4);
        continue;
      }
      if (copyRest) {
        std::memcpy(out, from, size_t(roi.x) * 4);
        const int right = roi.x + roi.width;
        std::memcpy(out + 4 * right, from + 4 * right, size_t(w - right) * 4);
      }
      const uchar *src = layer.ptr<uchar>(y - roi.y);
      const uchar *cov = coverage_.empty() ? nullptr : coverage_.ptr<uchar>(y) + roi.x;
      if (mode == BlendMode::Screen)
        PixelBlend::screenRow(out + 4 * roi.x, from + 4 * roi.x, src, cov, alpha8, roi.width);
      else
        PixelBlend::normalRow(out + 4 * roi.x, from + 4 * roi.x, src, cov, alpha8, roi.width);
    }
  });
}

} // namespace parvello
