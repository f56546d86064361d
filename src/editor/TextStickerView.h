#pragma once

#include "canvas/StyledText.h"

#include <QGraphicsItem>
#include <memory>

namespace parvello {

// The content of a text sticker on the canvas: its TextStyle laid out in a
// frame of a fixed width (StyledText), as tall as its lines. A new style
// lays the text out again; the frame then grows or shrinks with the lines
// about its centre, and the point size stays. Drawn by StyledText, as in
// every rendered picture.
class TextStickerView : public QGraphicsItem {
public:
  TextStickerView(qreal widthPt, const TextStyle &style);
  ~TextStickerView() override;

  const TextStyle &style() const { return text_->style(); }
  // Lays the text out again and redraws it.
  void setStyle(const TextStyle &style);
  // Shows `text` again exactly as it was laid out (for a cancelled change).
  void restore(std::shared_ptr<const StyledText> text);
  QSizeF frameSize() const { return text_->frameSize(); }
  // The laid-out text, shared with canvas descriptions.
  const std::shared_ptr<const StyledText> &styledText() const { return text_; }

  static inline const QString kEmojiFamily = StyledText::kEmojiFamily;
  static qreal fittingHeight(const TextStyle &style, qreal width) {
    return StyledText::fittingHeight(style, width);
  }

  // Where the lines lie in the frame, top to bottom.
  QList<QRectF> lineRects() const { return text_->lineRects(); }
  qreal margin() const { return text_->margin(); }
  QImage render(qreal scale) const { return text_->render(scale); }

  QRectF boundingRect() const override;
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
             QWidget *widget = nullptr) override;

private:
  std::shared_ptr<const StyledText> text_;
};

} // namespace parvello
