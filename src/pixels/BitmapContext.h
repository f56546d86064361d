#pragma once

#include "pixels/Image.h"

#include <QRectF>
#include <QSizeF>

#include <opencv2/core.hpp>

namespace parvello {

// An off-screen bitmap to draw images into, in points at a given scale
// (pixels per point): starts fully transparent, origin at the top-left.
// Drawing scales with bilinear filtering (area averaging first for strong
// reductions); rectangle edges that fall inside a pixel cover it partly.
class BitmapContext {
public:
  enum class BlendMode { Normal, Screen };

  // sizePt points at `scale`; the pixel size is rounded up to whole pixels.
  BitmapContext(QSizeF sizePt, qreal scale);
  // Exactly sizePx pixels at `scale`.
  explicit BitmapContext(QSize sizePx, qreal scale = 1.0);

  // False when the bitmap could not be made (empty or too large).
  bool isValid() const { return !bitmap_.isNull(); }
  QSize sizePx() const { return bitmap_.size(); }
  qreal scale() const { return scale_; }

  // Later drawings only reach where `mask`, laid over rectPt, is light: its
  // grey level is their coverage; outside rectPt nothing is drawn.
  void clipToMask(const Image &mask, const QRectF &rectPt);

  // Draws image scaled into rectPt with the blend mode and a global alpha.
  void drawImage(const Image &image, const QRectF &rectPt, BlendMode mode = BlendMode::Normal,
                 qreal alpha = 1.0);

  // The bitmap as an Image at this context's scale.
  Image image() const;

  // Largest bitmap we make, in pixels.
  static constexpr qint64 kMaxPixels = 200'000'000;

private:
  // Makes the pixels real transparent black if nothing was drawn yet.
  void clear();

  QImage bitmap_;
  qreal scale_ = 1.0;
  cv::Mat coverage_;      // CV_8UC1 of the bitmap's size, empty when not clipped
  QImage coverageMemory_; // where coverage_'s pixels live
  // Nothing drawn yet: the pixels count as transparent but are not written,
  // so a first drawing that covers the whole bitmap simply replaces them.
  bool blank_ = true;
};

} // namespace parvello
