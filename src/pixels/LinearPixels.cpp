#include "pixels/LinearPixels.h"

#include "pixels/ColorSpace.h"
#include "pixels/Parallel.h"

#include <atomic>

namespace parvello {

LinearPixels::Layout LinearPixels::layoutFor(const QImage &image) {
  std::atomic<bool> opaque = true, grey = true;
  Parallel::forRows(image.height(), [&](int begin, int end) {
    bool o = true, g = true;
    for (int y = begin; y < end && (o || g); ++y) {
      const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = row[x];
        o &= qAlpha(p) == 255;
        g &= qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
      }
    }
    if (!o)
      opaque = false;
    if (!g)
      grey = false;
  });
  if (!opaque)
    return Layout::Rgba;
  return grey ? Layout::Grey : Layout::Rgb;
}

void LinearPixels::decode(const QImage &image, cv::Mat dst, Layout layout) {
  const float *lin = ColorSpace::toLinear8();
  const int w = image.width();
  Parallel::forRows(image.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uchar *s = image.constScanLine(y);
      float *d = dst.ptr<float>(y);
      switch (layout) {
      case Layout::Grey:
        for (int x = 0; x < w; ++x)
          d[x] = lin[s[4 * x]];
        break;
      case Layout::Rgb:
        for (int x = 0; x < w; ++x) {
          d[3 * x] = lin[s[4 * x]];
          d[3 * x + 1] = lin[s[4 * x + 1]];
          d[3 * x + 2] = lin[s[4 * x + 2]];
        }
        break;
      case Layout::Rgba:
        for (int x = 0; x < w; ++x) {
          const QRgb p = qUnpremultiply(reinterpret_cast<const QRgb *>(s)[x]);
          const float a = float(qAlpha(p)) * (1.f / 255.f);
          d[4 * x] = lin[qBlue(p)] * a;
          d[4 * x + 1] = lin[qGreen(p)] * a;
          d[4 * x + 2] = lin[qRed(p)] * a;
          d[4 * x + 3] = a;
        }
        break;
      }
    }
  });
}

namespace {

// One premultiplied output channel from a linear premultiplied value.
inline uchar encodeChannel(float c, float invA, float a255, const uint8_t *table) {
  return uchar(float(ColorSpace::toSrgb8(c * invA, table)) * a255 * (1.f / 255.f) + 0.5f);
}

} // namespace

QImage LinearPixels::encode(const cv::Mat &src, const float *colAlpha, const float *rowAlpha) {
  QImage out(src.cols, src.rows, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull())
    return out;
  const uint8_t *table = ColorSpace::encodeTable();
  const int cn = src.channels();
  const int w = src.cols;
  uchar *bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  Parallel::forRows(src.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const float *s = src.ptr<float>(y);
      uchar *d = bits + y * stride;
      for (int x = 0; x < w; ++x) {
        float a = cn == 4 ? s[4 * x + 3] : (colAlpha && rowAlpha ? colAlpha[x] * rowAlpha[y] : 1.f);
        a = a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
        const uchar a8 = uchar(a * 255.f + 0.5f);
        if (a8 == 0) {
          reinterpret_cast<QRgb *>(d)[x] = 0;
          continue;
        }
        const float a255 = float(a8);
        const float invA = 1.f / a;
        if (cn == 1) {
          const uchar v =
              a8 == 255 ? ColorSpace::toSrgb8(s[x], table) : encodeChannel(s[x], invA, a255, table);
          d[4 * x] = d[4 * x + 1] = d[4 * x + 2] = v;
        } else if (a8 == 255) {
          for (int c = 0; c < 3; ++c)
            d[4 * x + c] = ColorSpace::toSrgb8(s[cn * x + c], table);
        } else {
          for (int c = 0; c < 3; ++c)
            d[4 * x + c] = encodeChannel(s[cn * x + c], invA, a255, table);
        }
        d[4 * x + 3] = a8;
      }
    }
  });
  return out;
}

} // namespace parvello
