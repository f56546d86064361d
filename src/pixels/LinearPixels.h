#pragma once

#include <QImage>

namespace parvello {

// Moves premultiplied 8-bit sRGB pixels to and from linear-light premultiplied
// floats, the working space of the filters that stand in for Core Image.
// Float pixels hold the channels in memory order of our pixels: B, G, R(, A).
class LinearPixels {
public:
  enum class Layout { Grey, Rgb, Rgba };

  // The cheapest layout that loses nothing: Grey for opaque pixels with equal
  // channels, Rgb for other opaque pixels, Rgba otherwise.
  static Layout layoutFor(const QImage &image);
  static int channels(Layout layout) {
    return layout == Layout::Grey ? 1 : layout == Layout::Rgb ? 3 : 4;
  }

  // Decodes `width` pixels; pixel x goes to dst + x * pixelStride. Opaque
  // pixels decoded into contiguous channels are computed on the vector paths,
  // to within 7e-7 of the exact values; the others are looked up exactly.
  static void decodeRow(const QRgb *src, int width, Layout layout, float *dst, int pixelStride);

  // Decodes pixels [x0, x1) of image rows [row, row + count) into a band:
  // pixel x of row i goes to dst + ((x - x0) * bandRows + i) * channels.
  static void decodeBand(const QImage &image, int row, int count, int x0, int x1, Layout layout,
                         float *dst, int bandRows);

  // Encodes `width` pixels of `channels` (1, 3 or 4) interleaved floats,
  // each level the rounding of a value within 0.003 of the exact curve's.
  // Without an alpha channel the alpha is colAlpha[x] * rowAlpha (rowAlpha
  // alone when colAlpha is null).
  static void encodeRow(const float *src, int channels, int width, QRgb *dst,
                        const float *colAlpha = nullptr, float rowAlpha = 1.f);

  // Sharpens `width` pixels: decodes src, takes in + amount (in - blurred),
  // blurred holding channels(layout) interleaved floats per pixel, and
  // encodes the result into dst.
  static void sharpenRow(const QRgb *src, const float *blurred, Layout layout, int width,
                         float amount, QRgb *dst);
};

} // namespace parvello
