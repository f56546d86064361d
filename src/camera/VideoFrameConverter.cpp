/*
 * Converts a decoded video frame into an upright premultiplied ARGB32 QImage. toImage maps the
 * frame read-only, and convertMapped chooses a path by pixel format. Planar, semi-planar and
 * packed YUV are described as a YuvLayout of pointers, strides and steps, then converted in row
 * bands through fixed-point lookup tables built for the frame's matrix and range. Grey, JPEG and
 * packed formats that Qt knows go through QImage instead. When mapping or reading fails, Qt's own
 * QVideoFrame::toImage is used, and the result is then mirrored and rotated as the frame asks.
 */
#include "camera/VideoFrameConverter.h"

#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"

#include <QTransform>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <cmath>

namespace parvello {

namespace {

// Where the samples of one YUV layout lie: luma every yStep bytes along a
// row; one Cb and one Cr sample per two pixels, every cStep bytes, on every
// row (4:2:2) or every other row (4:2:0).
struct YuvLayout {
  const uchar *y = nullptr;
  int yStride = 0;
  // Bytes between successive luma samples: 1 in a plane, 2 in packed YUYV or UYVY.
  int yStep = 1;
  const uchar *cb = nullptr;
  const uchar *cr = nullptr;
  int cbStride = 0;
  int crStride = 0;
  // Bytes from one chroma pair to the next; pixel x reads its chroma at (x >> 1) * cStep.
  int cStep = 1;
  // Chroma row for a luma row is row >> chromaRowShift: 1 halves the rows (4:2:0), 0 keeps one
  // chroma row per row (4:2:2).
  int chromaRowShift = 1;
};

// Fixed-point (16.16) contributions of each 8-bit sample to R, G and B.
struct YuvTables {
  // Indexed by the 8-bit sample; each entry is a contribution multiplied by 65536.
  int y[256];
  int rFromCr[256];
  int gFromCb[256];
  int gFromCr[256];
  int bFromCb[256];
};

YuvTables makeTables(QVideoFrameFormat::ColorSpace space, QVideoFrameFormat::ColorRange range) {
  double kr = 0.299, kb = 0.114; // BT.601, also for frames that name no matrix
  if (space == QVideoFrameFormat::ColorSpace_BT709) {
    kr = 0.2126;
    kb = 0.0722;
  } else if (space == QVideoFrameFormat::ColorSpace_BT2020) {
    kr = 0.2627;
    kb = 0.0593;
  }
  const double kg = 1.0 - kr - kb;
  const bool full = range == QVideoFrameFormat::ColorRange_Full;
  // Limited range puts luma in 16..235 (219 steps) and chroma in 16..240 (224 steps about 128);
  // these scales stretch both to the full 0..255.
  const double yScale = full ? 1.0 : 255.0 / 219.0;
  const double yOffset = full ? 0.0 : 16.0;
  const double cScale = full ? 1.0 : 255.0 / 224.0;
  constexpr double one = 65536.0;
  YuvTables t;
  for (int i = 0; i < 256; ++i) {
    const double c = (i - 128) * cScale;
    // Half a unit is added once here so the later shift rounds. Limited range: i = 16 gives (0 *
    // 255/219) * 65536 + 32768, which is 0 after the shift; i = 235 gives 219 * 255/219 = 255 plus
    // a half, which is 255.
    t.y[i] = int(std::lround((i - yOffset) * yScale * one + one / 2)); // rounding folded in
    // Scaling Cr by 2(1 - kr) and Cb by 2(1 - kb) gives R - Y and B - Y. G's two negative terms
    // follow from Y = kr R + kg G + kb B.
    t.rFromCr[i] = int(std::lround(2 * (1 - kr) * c * one));
    t.bFromCb[i] = int(std::lround(2 * (1 - kb) * c * one));
    t.gFromCb[i] = int(std::lround(-2 * kb * (1 - kb) / kg * c * one));
    t.gFromCr[i] = int(std::lround(-2 * kr * (1 - kr) / kg * c * one));
  }
  return t;
}

inline uint clampChannel(int fixed) {
  // Drops the 16 fraction bits, then clamps, so overshoot from chroma gives 0 or 255 instead of
  // wrapping.
  const int v = fixed >> 16;
  return uint(v < 0 ? 0 : v > 255 ? 255 : v);
}

QImage convertYuv(const YuvLayout &in, int width, int height, const QVideoFrameFormat &format) {
  const YuvTables t = makeTables(format.colorSpace(), format.colorRange());
  PixelBufferPool &pool = PixelBufferPool::shared();
  // A picture from the shared pool; if none can be had, the frame yields no picture.
  QImage out = pool.image(QSize(width, height));
  if (out.isNull())
    return {};
  // Rows are split across threads; each writes only its own scan lines and only reads the tables
  // and the mapped frame.
  Parallel::forRows(height, [&](int begin, int end) {
    for (int row = begin; row < end; ++row) {
      const uchar *y = in.y + row * in.yStride;
      const int chromaRow = row >> in.chromaRowShift;
      const uchar *cb = in.cb + chromaRow * in.cbStride;
      const uchar *cr = in.cr + chromaRow * in.crStride;
      auto *dst = reinterpret_cast<QRgb *>(out.scanLine(row));
      for (int x = 0; x < width; ++x) {
        const int luma = t.y[y[x * in.yStep]];
        // Two neighbouring pixels share one chroma pair: with cStep 2, pixels 4 and 5 both read
        // byte 4 of the chroma row.
        const int c = (x >> 1) * in.cStep;
        const uint r = clampChannel(luma + t.rFromCr[cr[c]]);
        const uint g = clampChannel(luma + t.gFromCb[cb[c]] + t.gFromCr[cr[c]]);
        const uint b = clampChannel(luma + t.bFromCb[cb[c]]);
        // Alpha is always 255, so this value is the same whether read as premultiplied or not.
        dst[x] = 0xff000000u | (r << 16) | (g << 8) | b;
      }
    }
  });
  // The next frame is converted into this picture once the chain is done with it.
  pool.keep(out);
  return out;
}

// A deep copy in premultiplied ARGB32 of pixels that live in a mapped frame.
QImage copyPixels(const uchar *bits, int width, int height, int stride, QImage::Format format) {
  // Wraps the mapped bits without copying; the copy or conversion below is what lets the result
  // outlive the unmap.
  const QImage wrapped(bits, width, height, stride, format);
  if (format == QImage::Format_ARGB32_Premultiplied)
    return wrapped.copy();
  return wrapped.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage convertMapped(const QVideoFrame &frame) {
  const int w = frame.width();
  const int h = frame.height();
  const QVideoFrameFormat format = frame.surfaceFormat();
  YuvLayout yuv;
  switch (frame.pixelFormat()) {
  case QVideoFrameFormat::Format_YUV420P:
  case QVideoFrameFormat::Format_YV12:
  case QVideoFrameFormat::Format_YUV422P: {
    // YV12 stores Cr before Cb, so the two chroma plane numbers swap.
    const bool yv12 = frame.pixelFormat() == QVideoFrameFormat::Format_YV12;
    const int cbPlane = yv12 ? 2 : 1;
    const int crPlane = yv12 ? 1 : 2;
    yuv = {frame.bits(0),
           frame.bytesPerLine(0),
           1,
           frame.bits(cbPlane),
           frame.bits(crPlane),
           frame.bytesPerLine(cbPlane),
           frame.bytesPerLine(crPlane),
           1,
           frame.pixelFormat() == QVideoFrameFormat::Format_YUV422P ? 0 : 1};
    return convertYuv(yuv, w, h, format);
  }
  case QVideoFrameFormat::Format_NV12:
  case QVideoFrameFormat::Format_NV21: {
    // Plane 1 interleaves Cb,Cr (NV12) or Cr,Cb (NV21); a pair takes 2 bytes, so cStep is 2 and
    // the second sample sits at +1.
    const bool nv21 = frame.pixelFormat() == QVideoFrameFormat::Format_NV21;
    const uchar *chroma = frame.bits(1);
    yuv = {frame.bits(0),
           frame.bytesPerLine(0),
           1,
           chroma + (nv21 ? 1 : 0),
           chroma + (nv21 ? 0 : 1),
           frame.bytesPerLine(1),
           frame.bytesPerLine(1),
           2,
           1};
    return convertYuv(yuv, w, h, format);
  }
  case QVideoFrameFormat::Format_YUYV:
  case QVideoFrameFormat::Format_UYVY: {
    // Each 4 bytes hold two pixels, Y0 Cb Y1 Cr for YUYV and Cb Y0 Cr Y1 for UYVY: luma every 2
    // bytes, chroma every 4, on every row.
    const bool yuyv = frame.pixelFormat() == QVideoFrameFormat::Format_YUYV;
    const uchar *bits = frame.bits(0);
    const int stride = frame.bytesPerLine(0);
    yuv = {bits + (yuyv ? 0 : 1),
           stride,
           2,
           bits + (yuyv ? 1 : 0),
           bits + (yuyv ? 3 : 2),
           stride,
           stride,
           4,
           0};
    return convertYuv(yuv, w, h, format);
  }
  case QVideoFrameFormat::Format_Y8:
    return copyPixels(frame.bits(0), w, h, frame.bytesPerLine(0), QImage::Format_Grayscale8);
  case QVideoFrameFormat::Format_Jpeg: {
    // Plane 0 holds the compressed picture, and mappedBytes gives its length; a picture that
    // cannot be decoded gives null.
    QImage decoded = QImage::fromData(QByteArrayView(frame.bits(0), frame.mappedBytes(0)));
    return decoded.isNull() ? QImage()
                            : decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  default:
    break;
  }
  // Any other format that Qt can express as a QImage format is copied as packed pixels; otherwise
  // null sends the caller to Qt's fallback.
  const QImage::Format packed = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
  if (packed != QImage::Format_Invalid)
    return copyPixels(frame.bits(0), w, h, frame.bytesPerLine(0), packed);
  return {};
}

} // namespace

QImage VideoFrameConverter::toImage(const QVideoFrame &source) {
  // Invalid or empty frames are refused before any mapping.
  if (!source.isValid() || source.width() <= 0 || source.height() <= 0)
    return {};
  // A non-const copy, because map() and unmap() cannot be called on the const reference.
  QVideoFrame frame = source;
  QImage picture;
  if (frame.map(QVideoFrame::ReadOnly)) {
    picture = convertMapped(frame);
    // Unmapped straight after converting: every picture returned above is a deep copy, a decoded
    // image or a pool picture written here.
    frame.unmap();
  }
  if (picture.isNull()) {
    // Layouts we do not read ourselves (deep colour, GPU textures): Qt's own
    // conversion.
    picture = source.toImage();
    if (picture.isNull())
      return {};
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  // The mirror is horizontal and comes before the rotation, which turns by the enum's value in
  // degrees.
  if (source.mirrored())
    picture = picture.mirrored(true, false);
  if (source.rotationAngle() != QVideoFrame::Rotation0)
    picture = picture.transformed(QTransform().rotate(int(source.rotationAngle())));
  return picture;
}

} // namespace parvello
