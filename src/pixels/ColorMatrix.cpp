#include "pixels/ColorMatrix.h"

#include "pixels/ColorSpace.h"
#include "pixels/Parallel.h"

#include <cmath>
#include <vector>

namespace parvello {

ColorMatrix ColorMatrix::after(const ColorMatrix &o) const {
  std::array<float, 12> r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = j == 3 ? at(i, 3) : 0.f;
      for (int k = 0; k < 3; ++k)
        sum += at(i, k) * o.at(k, j);
      r[size_t(i * 4 + j)] = sum;
    }
  }
  return ColorMatrix(r);
}

std::array<float, 3> ColorMatrix::map(const std::array<float, 3> &c) const {
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[size_t(i)] = at(i, 0) * c[0] + at(i, 1) * c[1] + at(i, 2) * c[2] + at(i, 3);
  return out;
}

bool ColorMatrix::isPerChannel() const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != j && at(i, j) != 0.f)
        return false;
  return true;
}

namespace {

// Decode and encode tables of one space.
struct Curves {
  const float *decode;
  const uint8_t *encode;
};

Curves curves(ColorMatrix::Space space) {
  if (space == ColorMatrix::Space::Linear)
    return {ColorSpace::toLinear8(), ColorSpace::encodeTable()};
  static const std::vector<float> decode = [] {
    std::vector<float> t(256);
    for (int i = 0; i < 256; ++i)
      t[size_t(i)] = float(i) / 255.f;
    return t;
  }();
  static const std::vector<uint8_t> encode = [] {
    std::vector<uint8_t> t(ColorSpace::kEncodeSteps + 1);
    for (int i = 0; i <= ColorSpace::kEncodeSteps; ++i)
      t[size_t(i)] = uint8_t(std::lround(float(i) * 255.f / ColorSpace::kEncodeSteps));
    return t;
  }();
  return {decode.data(), encode.data()};
}

inline int encodeIndex(float v) {
  v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
  return int(v * float(ColorSpace::kEncodeSteps) + 0.5f);
}

} // namespace

Image ColorMatrix::apply(const Image &image, Space space, const RowGain &gain) const {
  if (image.isNull())
    return Image();
  const QImage &src = image.qimage();
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull())
    return Image();
  const Curves c = curves(space);
  const int w = src.width();
  uchar *outBits = out.bits();
  const qsizetype outStride = out.bytesPerLine();

  if (isPerChannel() && !gain) {
    // Each channel depends on itself only: three byte tables.
    std::array<std::array<uint8_t, 256>, 3> lut{};
    for (int v = 0; v < 256; ++v)
      for (int ch = 0; ch < 3; ++ch) // ch: 0 = blue, 1 = green, 2 = red (memory order)
        lut[size_t(ch)][size_t(v)] =
            c.encode[encodeIndex(at(2 - ch, 2 - ch) * c.decode[v] + at(2 - ch, 3))];
    Parallel::forRows(src.height(), [&](int begin, int end) {
      for (int y = begin; y < end; ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(outBits + y * outStride);
        for (int x = 0; x < w; ++x) {
          const QRgb p = s[x];
          if (qAlpha(p) == 255) {
            d[x] = qRgb(lut[2][qRed(p)], lut[1][qGreen(p)], lut[0][qBlue(p)]);
          } else {
            const QRgb u = qUnpremultiply(p);
            d[x] = qPremultiply(
                qRgba(lut[2][qRed(u)], lut[1][qGreen(u)], lut[0][qBlue(u)], qAlpha(p)));
          }
        }
      }
    });
    return Image(out, image.scale());
  }

  Parallel::forRows(src.height(), [&](int begin, int end) {
    // Row buffers, one set per chunk: decode (gathers), transform
    // (vectorisable), encode (gathers).
    std::vector<float> r(static_cast<size_t>(w)), g(static_cast<size_t>(w)),
        b(static_cast<size_t>(w)), k(static_cast<size_t>(w), 1.f);
    std::vector<int> ir(static_cast<size_t>(w)), ig(static_cast<size_t>(w)),
        ib(static_cast<size_t>(w));
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
      auto *d = reinterpret_cast<QRgb *>(outBits + y * outStride);
      for (int x = 0; x < w; ++x) {
        const QRgb p = qAlpha(s[x]) == 255 ? s[x] : qUnpremultiply(s[x]);
        r[size_t(x)] = c.decode[qRed(p)];
        g[size_t(x)] = c.decode[qGreen(p)];
        b[size_t(x)] = c.decode[qBlue(p)];
      }
      if (gain)
        gain(y, k.data());
      const float m00 = at(0, 0), m01 = at(0, 1), m02 = at(0, 2), m03 = at(0, 3);
      const float m10 = at(1, 0), m11 = at(1, 1), m12 = at(1, 2), m13 = at(1, 3);
      const float m20 = at(2, 0), m21 = at(2, 1), m22 = at(2, 2), m23 = at(2, 3);
      float *pr = r.data(), *pg = g.data(), *pb = b.data(), *pk = k.data();
      int *qr = ir.data(), *qg = ig.data(), *qb = ib.data();
      for (int x = 0; x < w; ++x) {
        const float R = pr[x], G = pg[x], B = pb[x], K = pk[x];
        qr[x] = encodeIndex((m00 * R + m01 * G + m02 * B + m03) * K);
        qg[x] = encodeIndex((m10 * R + m11 * G + m12 * B + m13) * K);
        qb[x] = encodeIndex((m20 * R + m21 * G + m22 * B + m23) * K);
      }
      for (int x = 0; x < w; ++x) {
        const int a = qAlpha(s[x]);
        const QRgb p = qRgba(c.encode[qr[x]], c.encode[qg[x]], c.encode[qb[x]], a);
        d[x] = a == 255 ? p : qPremultiply(p);
      }
    }
  });
  return Image(out, image.scale());
}

} // namespace parvello
