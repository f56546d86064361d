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

  // Decodes `width` pixels; pixel x goes to dst + x * pixelStride.
  static void decodeRow(const QRgb *src, int width, Layout layout, float *dst, int pixelStride);

  // Encodes `width` pixels of `channels` (1, 3 or 4) interleaved floats.
  // Without an alpha channel the alpha is colAlpha[x] * rowAlpha (rowAlpha
  // alone when colAlpha is null).
  static void encodeRow(const float *src, int channels, int width, QRgb *dst,
                        const float *colAlpha = nullptr, float rowAlpha = 1.f);
};

} // namespace parvello
