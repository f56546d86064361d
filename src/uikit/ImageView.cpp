/*
 * Paints one Image into its bounds. It fills the layer shape with the background colour first,
 * then draws the picture in the rectangle its content mode gives, and strokes the border last. All
 * of this is at the current opacity. The static imageRect holds the placement math, which
 * paintEvent and the const imageRect share. Every setter stores its value and schedules a repaint.
 * Pixels come from a ScaledImageCache at the target's device-pixel size.
 */
#include "uikit/ImageView.h"

#include <QPainter>
#include <QPainterPath>

namespace parvello {

ImageView::ImageView(QWidget *parent) : QWidget(parent) {
  // Mouse events pass through by default; setUserInteractionEnabled is the only switch that
  // changes this.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageView::ImageView(const Image &image, QWidget *parent) : ImageView(parent) {
  setImage(image);
}

void ImageView::setImage(const Image &image) {
  image_ = image;
  update();
}

void ImageView::setContentMode(ContentMode mode) {
  // An unchanged mode skips the repaint.
  if (mode_ == mode)
    return;
  mode_ = mode;
  update();
}

void ImageView::setLayerStyle(const LayerStyle &style) {
  if (layer_ == style)
    return;
  layer_ = style;
  update();
}

void ImageView::setCornerRadius(qreal radius) {
  // The three style setters copy the style, change one part and go through setLayerStyle, so its
  // equality check also skips repaints for unchanged values.
  LayerStyle style = layer_;
  style.cornerRadius = radius;
  setLayerStyle(style);
}

void ImageView::setBorder(qreal width, const QColor &color) {
  LayerStyle style = layer_;
  style.borderWidth = width;
  style.borderColor = color;
  setLayerStyle(style);
}

void ImageView::setClipsToBounds(bool clips) {
  LayerStyle style = layer_;
  style.masksToBounds = clips;
  setLayerStyle(style);
}

void ImageView::setBackgroundColor(const QColor &color) {
  background_ = color;
  update();
}

void ImageView::setAlpha(qreal alpha) {
  // The clamp comes before the comparison, so 1.5 with an alpha of 1 already set triggers no
  // repaint.
  alpha = qBound<qreal>(0, alpha, 1);
  if (alpha_ == alpha)
    return;
  alpha_ = alpha;
  update();
}

void ImageView::setUserInteractionEnabled(bool enabled) {
  setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QRectF ImageView::imageRect(const QSizeF &imageSizePt, const QRectF &bounds, ContentMode mode) {
  // An empty image size or empty bounds gives a null rectangle for every mode.
  if (imageSizePt.isEmpty() || bounds.isEmpty())
    return {};
  const QPointF centre = bounds.center();
  QSizeF size;
  switch (mode) {
  case ContentMode::ScaleToFill:
    // ScaleToFill stretches the picture to the bounds and ignores its ratio.
    return bounds;
  case ContentMode::AspectFit:
    // For a 200×100 picture in 100×100 bounds, AspectFit gives 100×50 and AspectFill gives
    // 200×100; both are centred, so the fill overhangs from x = -50 to 150.
    size = imageSizePt.scaled(bounds.size(), Qt::KeepAspectRatio);
    break;
  case ContentMode::AspectFill:
    size = imageSizePt.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    break;
  case ContentMode::Center:
    // Center keeps the point size unscaled, so the picture may overhang or leave margins.
    size = imageSizePt;
    break;
  }
  return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                size.height());
}

QRectF ImageView::imageRect() const {
  // With no image, the whole view rectangle is reported.
  return image_.isNull() ? QRectF(rect()) : imageRect(image_.sizePt(), rect(), mode_);
}

void ImageView::paintEvent(QPaintEvent *) {
  // A fully transparent view paints nothing, not even its background or border.
  if (alpha_ <= 0)
    return;
  QPainter painter(this);
  painter.setOpacity(alpha_);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRectF bounds = rect();
  const bool rounded = layer_.cornerRadius > 0;
  // One shape serves both the background fill and the rounded clip of the picture.
  const QPainterPath shape = layer_.shape(bounds);

  if (background_.alpha() > 0)
    painter.fillPath(shape, background_);

  if (!image_.isNull()) {
    const QRectF target = imageRect(image_.sizePt(), bounds, mode_);
    // Pixels are requested at device-pixel size: a 100×50 target at ratio 2 asks for 200×100.
    const QImage &pixels = scaled_.imageFor(
        image_.qimage(), (target.size() * painter.device()->devicePixelRatioF()).toSize());
    if (layer_.masksToBounds && rounded) {
      // A textured fill gives the rounded corners smooth edges; a clip path
      // would cut them pixel-hard.
      QTransform toTarget;
      toTarget.translate(target.x(), target.y());
      // The brush transform maps the pixel grid onto the target rectangle, so the texture lands
      // exactly where drawImage would put it.
      toTarget.scale(target.width() / pixels.width(), target.height() / pixels.height());
      QBrush brush(pixels);
      brush.setTransform(toTarget);
      QPainterPath picture;
      picture.addRect(target);
      // Filling only the overlap of the layer shape and the picture keeps an overhanging
      // AspectFill picture inside the rounded corners.
      painter.fillPath(shape.intersected(picture), brush);
    } else {
      painter.drawImage(target, pixels);
    }
  }
  // The border is drawn last, so it lies over the picture.
  layer_.paintBorder(painter, bounds);
}

} // namespace parvello
