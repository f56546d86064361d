#pragma once

#include <QPoint>
#include <QPointF>
#include <memory>
#include <opencv2/core.hpp>

class QRawFont;

namespace parvello {

// The coverage of single glyphs filled from their outlines at a pixel scale,
// made once and shared by every drawing of the same glyph at the same scale:
// text is then laid out of stamped glyphs instead of outlines filled anew on
// every slider step. Along the line a glyph's origin may lie between pixels:
// the masks are made for quarter-pixel steps, so a glyph lands within an
// eighth of a pixel of its place (from an em of kLargeEmPx pixels on, within
// half a pixel, a 256th of the em). Baselines are moved to whole pixels, as
// a font's own glyph cache does: a line moves by at most half a pixel. A mask may also be grown by
// a disc (the text's outline), which is the same as growing the whole text: growing distributes
// over the maximum of the stamped masks. The most recently used masks are kept up to kBudgetBytes.
// Thread-safe.
class GlyphMasks {
public:
  static constexpr qint64 kBudgetBytes = 96ll << 20;
  // Steps per pixel of the origins the masks are made for.
  static constexpr int kSteps = 4;
  static constexpr qreal kLargeEmPx = 128;

  struct Mask {
    cv::Mat coverage; // CV_8UC1
    // Where the mask's top left lies from the whole pixel of the glyph's
    // origin.
    QPoint offset;
  };

  // Glyph `index` of `font` at `scale` pixels per font unit with its origin
  // at `origin` (in pixels), grown by a disc of `side` pixels across (an odd
  // number; 1 or less for none). `origin` is moved to its nearest step:
  // `*whole` receives the whole pixel the mask's offset counts from.
  static std::shared_ptr<const Mask> mask(const QRawFont &font, quint32 index, qreal scale,
                                          QPointF origin, int side, QPoint *whole);

  // Lays `mask` into `plane` (CV_8UC1) at `at` + its offset, keeping the
  // larger of the two values at every pixel; whatever falls outside the
  // plane is left out.
  static void stampMax(cv::Mat &plane, const Mask &mask, QPoint at);

  // Forgets every mask.
  static void clear();
};

} // namespace parvello
