#pragma once

#include "canvas/TextStyle.h"

#include <QImage>
#include <QMutex>
#include <QTextLayout>
#include <memory>
#include <opencv2/core.hpp>
#include <vector>

class QPainter;

namespace parvello {

// A TextStyle laid out in a frame of a given width: the text wraps at word
// boundaries, and the frame is as tall as its lines, so more lines make a
// taller frame at the same point size. The layout is made once, in points,
// so the lines break in the same places at every scale; the glyphs are
// drawn as outlines at the scale they land on. Stroke and shadow may reach
// margin() beyond the frame. Immutable once made; drawing may happen on any
// thread.
class StyledText {
public:
  StyledText(const TextStyle &style, qreal widthPt);
  ~StyledText();

  const TextStyle &style() const { return style_; }
  QSizeF frameSize() const { return frameSize_; }

  // The font emoji are drawn from, in colour, before any other fallback.
  static inline const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

  // The height `style` needs at `width`: every line, no more.
  static qreal fittingHeight(const TextStyle &style, qreal width);
  // The font the text is laid out in: the style's font at its point size
  // taken as canvas units, with the style's character spacing.
  static QFont layoutFont(const TextStyle &style);

  // Where the lines lie in the frame, top to bottom.
  QList<QRectF> lineRects() const;
  // How far stroke and shadow reach beyond the frame, in points.
  qreal margin() const;
  // The frame grown by margin() drawn at `scale` pixels per point, without
  // the style's opacity.
  QImage render(qreal scale) const;
  // The picture paint() draws where the text lands at `landedScale` pixels
  // per point: drawn once for that scale and kept (with one other scale).
  QImage picture(qreal landedScale) const;
  // Draws the text with the frame's top left at the origin, at the scale
  // the painter's transform lands on and at the style's opacity.
  void paint(QPainter &painter) const;

private:
  // The scale a text landing at `landedScale` is drawn at.
  static qreal drawnScale(qreal landedScale);
  // Draws the colour glyphs (emoji), which come as pictures.
  void drawColourGlyphs(QPainter &painter) const;
  // Stamps the plain glyphs' coverage into `glyphs`, and into `outer` that
  // coverage grown by a disc of `side` pixels, the frame's top left at
  // `originPx`.
  void stampGlyphs(cv::Mat &glyphs, cv::Mat *outer, int side, qreal scale, QPointF originPx) const;
  bool hasColourGlyphs() const;

  TextStyle style_;
  QSizeF frameSize_;
  // One layout per paragraph, lines placed top to bottom from 0.
  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  // The last pictures drawn (the screen's scale and an export's alternate).
  mutable QMutex mutex_;
  mutable QList<std::pair<qreal, QImage>> drawn_;
};

} // namespace parvello
