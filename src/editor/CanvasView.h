#pragma once

#include "editor/EditorCanvas.h"

#include <QGraphicsView>
#include <QPointer>

class QVariantAnimation;

namespace parvello {

// The editor's canvas on the screen (the screen's `containerView`): a scene
// of the canvas's size holding the three picture layers and the stickers,
// clipped to its bounds.
class CanvasView : public QGraphicsView, public EditorCanvas {
  Q_OBJECT
public:
  // A canvas of `sizePt` with its three layers filling it, empty.
  CanvasView(const QSizeF &sizePt, QWidget *parent);

  QSizeF canvasSize() const override;
  CanvasImageView *rearImageView1() const override { return rearImageView1_; }
  CanvasImageView *rearImageView() const override { return rearImageView_; }
  CanvasImageView *frontImageView() const override { return frontImageView_; }
  void addSticker(StickerContainer *container) override;
  void bringToFront(QGraphicsItem *item) override;
  void animatePhotoTransform(const QTransform &target, int durationMs) override;
  void placePhoto(const QPointF &center, const QTransform &transform) override;
  CanvasDescription describe() const override;
  Image renderCanvas(qreal scale) const override;
  Image flattenCanvas() const override;

private:
  CanvasImageView *addLayer();

  QGraphicsScene *scene_;
  CanvasImageView *rearImageView1_;
  CanvasImageView *rearImageView_;
  CanvasImageView *frontImageView_;
  qreal topZ_ = 0;
  QPointer<QVariantAnimation> photoTransformAnimation_;
};

} // namespace parvello
