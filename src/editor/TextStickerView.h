#pragma once

#include "editor/TextStyle.h"

#include <QGraphicsItem>
#include <QImage>
#include <QTextLayout>
#include <memory>
#include <opencv2/core.hpp>
#include <vector>

namespace parvello {

// The content of a text sticker: a label of a fixed frame that draws its
// TextStyle. The text wraps at word boundaries inside the frame's width and
// is centred vertically; text taller than the frame is shrunk until every
// line fits. Everything is
// drawn from the style alone, in the same way on the screen and into an
// exported picture; the picture is kept at the pixel scale it was last
// drawn at. Stroke and shadow may reach margin() beyond the frame.
class TextStickerView : public QGraphicsItem {
public:
  TextStickerView(const QSizeF &frameSize, const TextStyle &style);
  ~TextStickerView() override;

  const TextStyle &style() const { return style_; }
  // Lays the text out again and redraws it.
  void setStyle(const TextStyle &style);
  QSizeF frameSize() const { return frameSize_; }

  // The font emoji are drawn from, in colour, before any other fallback.
  static inline const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

  // The height `style` needs at `width`: every line, no more.
  static qreal fittingHeight(const TextStyle &style, qreal width);
  // The font the text is laid out in: the style's font at its point size
  // taken as scene units, with the style's character spacing.
  static QFont layoutFont(const TextStyle &style);

  // Where the lines lie in the frame, top to bottom.
  QList<QRectF> lineRects() const;
  // How much the text is shrunk to fit the frame (1: not at all).
  qreal fitScale() const { return fitScale_; }
  // How far stroke and shadow reach beyond the frame, in points.
  qreal margin() const;
  // The frame grown by margin() drawn at `scale` pixels per point, without
  // the style's opacity.
  QImage render(qreal scale) const;

  QRectF boundingRect() const override;
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
             QWidget *widget = nullptr) override;

private:
  // One layout per paragraph, lines placed top to bottom from 0.
  static std::vector<std::unique_ptr<QTextLayout>> layOut(const TextStyle &style, qreal width,
                                                          qreal *height);
  // Draws the plain glyphs (their coverage) or else the colour glyphs.
  void drawGlyphs(QPainter *painter, bool colourGlyphs) const;
  void renderInto(QImage &picture, qreal scale) const;

  QSizeF frameSize_;
  TextStyle style_;
  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  qreal fitScale_ = 1;
  // Offset that centres the lines vertically.
  qreal top_ = 0;
  mutable QImage cache_;
  mutable qreal cacheScale_ = 0; // 0: to be drawn again
  // Scratch planes kept between drawings.
  mutable QImage coverage_;
  mutable cv::Mat outer_, inner_;
};

} // namespace parvello
