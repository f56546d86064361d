#pragma once

#include "pixels/Image.h"

#include <QGraphicsObject>
#include <array>

namespace parvello {

// A transformable container around a sticker's content on the canvas. While
// its editing handles show, it draws a dashed outline with a close handle
// (top left), a flip handle (top right) and a rotate-and-scale handle (bottom
// right); outline and handles keep their size on the screen at every scale
// and rotation, and are drawn only on the screen, never into a rendered
// picture. A handle whose corner lies off the canvas moves to the nearest
// free corner on it, or else into the canvas, so every handle can be reached. Dragging the body
// moves it; dragging the rotate handle turns and scales it about its centre; the flip handle
// mirrors the content; the close handle removes it from the canvas. Every gesture is reported so
// the editor can keep its selection.
class StickerContainer : public QGraphicsObject {
  Q_OBJECT
public:
  enum class Handle { Close, Rotate, Flip };

  // Takes ownership of `content`, whose bounding rect gives the size.
  explicit StickerContainer(QGraphicsItem *content, QGraphicsItem *parent = nullptr);

  QGraphicsItem *contentView() const { return content_; }
  // The content changed its size: it is centred on the container again.
  void contentResized();
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  void setHandleImage(Handle handle, const Image &image);
  void showEditingHandles(bool show);
  bool editingHandlesShown() const { return handlesShown_; }
  void setHandleSize(qreal size);
  qreal handleSize() const { return handleSize_; }

  // Takes the sticker off the canvas, as its close handle does, and reports
  // it; the owner deletes it.
  void close();
  // True once the content is mirrored by the flip handle.
  bool isFlipped() const { return content_->transform().m11() < 0; }

  QPointF center() const { return pos(); }
  void setCenter(const QPointF &center) { setPos(center); }

  // Where a handle is, in the container's coordinates.
  QRectF handleRect(Handle handle) const;

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
             QWidget *widget = nullptr) override;

Q_SIGNALS:
  void tapped(StickerContainer *container);
  void moveBegan(StickerContainer *container);
  void moveChanged(StickerContainer *container);
  void moveEnded(StickerContainer *container);
  void rotateBegan(StickerContainer *container);
  void rotateChanged(StickerContainer *container);
  void rotateEnded(StickerContainer *container);
  void closed(StickerContainer *container);
  void doubleTapped(StickerContainer *container);

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
  enum class Drag { None, Body, Rotate };

  QRectF contentRect() const;
  // The centres of the close, rotate and flip handles (in Handle order).
  std::array<QPointF, 3> handleCentres() const;
  // The handle size in the container's own units, so that it shows at
  // handleSize() on the screen whatever the container's scale.
  qreal handleExtent() const;
  void paintHandle(QPainter *painter, Handle handle) const;

  QGraphicsItem *content_;
  int tag_ = 0;
  bool handlesShown_ = false;
  qreal handleSize_ = 30;
  Image handleImages_[3];
  Drag drag_ = Drag::None;
  bool moved_ = false;
  QPointF pressScenePos_;
  QPointF pressCenter_;
  qreal pressAngle_ = 0;
  qreal pressDistance_ = 1;
  qreal pressRotation_ = 0;
  qreal pressScale_ = 1;
};

} // namespace parvello
