#pragma once

#include <QImage>

#include <opencv2/core.hpp>

namespace parvello {

// Moves premultiplied 8-bit sRGB pixels to and from linear-light premultiplied
// floats, the working space of the filters that stand in for Core Image.
// Float planes hold the channels in memory order of our pixels: B, G, R(, A).
class LinearPixels {
public:
  enum class Layout { Grey, Rgb, Rgba };

  // The cheapest layout that loses nothing: Grey for opaque pixels with equal
  // channels, Rgb for other opaque pixels, Rgba otherwise.
  static Layout layoutFor(const QImage &image);
  static int channels(Layout layout) {
    return layout == Layout::Grey ? 1 : layout == Layout::Rgb ? 3 : 4;
  }

  // Writes image into dst (CV_32FC1/3/4 of the image's size, usually a view
  // into a larger padded plane).
  static void decode(const QImage &image, cv::Mat dst, Layout layout);

  // Encodes a CV_32FC1/3/4 plane. Planes without alpha take alpha from the
  // product colAlpha[x] * rowAlpha[y] when both are given, else 1.
  static QImage encode(const cv::Mat &src, const float *colAlpha = nullptr,
                       const float *rowAlpha = nullptr);
};

} // namespace parvello
