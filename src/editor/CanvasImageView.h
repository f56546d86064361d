#pragma once

#include "canvas/CanvasDescription.h"
#include "pixels/Image.h"
#include "uikit/ImageView.h"

#include <QGraphicsObject>
#include <QTransform>

namespace parvello {

// One picture layer of the editor's canvas. Like a phone image view it has a
// bounds size, a centre in its parent, an affine transform applied about that
// centre, an alpha and a content mode that places the picture in the bounds.
// It paints through PictureDrawing, as the canvas renderer does, from a
// shared copy at the pixel size the picture lands on.
class CanvasImageView : public QGraphicsObject {
  Q_OBJECT
public:
  using ContentMode = ImageView::ContentMode;

  explicit CanvasImageView(const QSizeF &boundsSize, QGraphicsItem *parent = nullptr);

  const Image &image() const { return image_; }
  void setImage(const Image &image);

  ContentMode contentMode() const { return mode_; }
  void setContentMode(ContentMode mode);

  QSizeF boundsSize() const { return size_; }
  // The frame of an untransformed view: its bounds placed at `frame`'s centre.
  void setFrame(const QRectF &frame);

  QPointF center() const { return pos(); }
  void setCenter(const QPointF &center) { setPos(center); }

  QTransform affineTransform() const { return transform(); }
  void setAffineTransform(const QTransform &transform) { setTransform(transform); }

  qreal alpha() const { return opacity(); }
  void setAlpha(qreal alpha) { setOpacity(alpha); }

  bool isHidden() const { return !isVisible(); }
  void setHidden(bool hidden) { setVisible(!hidden); }

  // The layer as the canvas renderer draws it: nothing when hidden.
  CanvasPicture describe() const;
  static PictureFit fit(ContentMode mode);

  QRectF boundingRect() const override;
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
             QWidget *widget = nullptr) override;

private:
  Image image_;
  QSizeF size_;
  ContentMode mode_ = ContentMode::ScaleToFill;
};

} // namespace parvello
