/*
 * Draws one strip item entirely in paintEvent. The setters here only store their value and call
 * update(). The paint pass then draws, in order, the background, the picture placed by its content
 * mode, the width-fitted title, the touch glow and the border. The caption label is the only child
 * widget: it is made on first request and kept along the bottom edge by resizeEvent.
 */
#include "ui/ThumbnailStripButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace parvello {

namespace {
// Height of the caption strip along the bottom edge; on a 78-point item the caption starts at y =
// 61.
constexpr int kCaptionHeight = 17;
constexpr qreal kTitleMargin = 2;
} // namespace

ThumbnailStripButton::ThumbnailStripButton(int tag, QWidget *parent)
    : QAbstractButton(parent), tag_(tag) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void ThumbnailStripButton::setImage(const Image &image) {
  image_ = image;
  update();
}

void ThumbnailStripButton::setContentMode(ImageView::ContentMode mode) {
  mode_ = mode;
  update();
}

void ThumbnailStripButton::setTitleColor(const QColor &color) {
  titleColor_ = color;
  update();
}

void ThumbnailStripButton::setBackgroundColor(const QColor &color) {
  background_ = color;
  update();
}

void ThumbnailStripButton::setLayerStyle(const LayerStyle &style) {
  layer_ = style;
  update();
}

void ThumbnailStripButton::setBorderColor(const QColor &color) {
  layer_.borderColor = color;
  update();
}

void ThumbnailStripButton::setBorderWidth(qreal width) {
  layer_.borderWidth = width;
  update();
}

Label *ThumbnailStripButton::caption() {
  if (!caption_) {
    caption_ = new Label(this);
    caption_->setGeometry(0, height() - kCaptionHeight, width(), kCaptionHeight);
    caption_->show();
  }
  return caption_;
}

void ThumbnailStripButton::resizeEvent(QResizeEvent *event) {
  if (caption_)
    caption_->setGeometry(0, height() - kCaptionHeight, width(), kCaptionHeight);
  QAbstractButton::resizeEvent(event);
}

// Scales the font by the ratio of free width to the title's natural width, never below 30%. On a
// 59-point button the free width is 55, so a 110-point title gives a factor of 0.5 and a 14-pixel
// font becomes 7. A font set in points reports a pixelSize() of -1, so it is scaled as a point
// size instead.
QFont ThumbnailStripButton::fittedTitleFont() const {
  QFont f = font();
  const qreal available = width() - 2 * kTitleMargin;
  const qreal natural = QFontMetricsF(f).horizontalAdvance(text());
  // An empty or already fitting title keeps the font as it is, and the natural <= 0 test keeps the
  // ratio below from dividing by zero.
  if (text().isEmpty() || natural <= available || natural <= 0)
    return f;
  const qreal factor = std::max<qreal>(0.3, available / natural);
  if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, qFloor(f.pixelSize() * factor)));
  else
    f.setPointSizeF(f.pointSizeF() * factor);
  return f;
}

void ThumbnailStripButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
  const QRectF bounds = rect();
  const QPainterPath shape = layer_.shape(bounds);
  if (layer_.masksToBounds)
    painter.setClipPath(shape);

  if (background_.alpha() > 0)
    painter.fillPath(shape, background_);

  if (!image_.isNull()) {
    const QRectF target = ImageView::imageRect(image_.sizePt(), bounds, mode_);
    // Pixels are requested at the target's size in device pixels, so a 2x screen gets a sharp
    // picture.
    const QImage &pixels = scaled_.imageFor(
        image_.qimage(), (target.size() * painter.device()->devicePixelRatioF()).toSize());
    if (layer_.masksToBounds && layer_.cornerRadius > 0) {
      // Filling the rounded shape with the picture keeps its corners smooth.
      QTransform toTarget;
      // The brush transform maps the pixel image onto the target rect. Clipping is switched off so
      // the antialiased edge of the filled shape forms the rounded corners, then it is restored
      // for the title and glow.
      toTarget.translate(target.x(), target.y());
      toTarget.scale(target.width() / pixels.width(), target.height() / pixels.height());
      QBrush brush(pixels);
      brush.setTransform(toTarget);
      QPainterPath picture;
      picture.addRect(target);
      painter.setClipping(false);
      painter.fillPath(shape.intersected(picture), brush);
      painter.setClipPath(shape);
    } else {
      painter.drawImage(target, pixels);
    }
  }

  if (!text().isEmpty()) {
    painter.setFont(fittedTitleFont());
    painter.setPen(titleColor_);
    painter.drawText(bounds.adjusted(kTitleMargin, 0, -kTitleMargin, 0),
                     Qt::AlignCenter | Qt::TextSingleLine, text());
  }

  if (glows_ && isDown()) {
    // The touch glow: a soft white light in the middle of the button.
    const qreal radius = std::min(bounds.width(), bounds.height()) * 0.6;
    QRadialGradient glow(bounds.center(), radius);
    glow.setColorAt(0, QColor(255, 255, 255, 150));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(bounds, glow);
  }

  // The border is painted last and without the shape clip, on top of picture, title and glow.
  painter.setClipping(false);
  layer_.paintBorder(painter, bounds);
}

} // namespace parvello
