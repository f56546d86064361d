/*
 * Hosts the editor canvas as a QGraphicsScene sized to the canvas in points, with three full-size
 * picture layers and, above them, stickers, all stacked by one rising z counter. The photo layer's
 * transform changes either gradually, through one animation at a time, or at once through
 * placePhoto, which stops that animation. describe collects the layers and the visible stickers
 * into a widget-free description; renderCanvas hands it to CanvasRenderer, and flattenCanvas does
 * the same at the device's scale.
 */
#include "editor/CanvasView.h"

#include "canvas/CanvasRenderer.h"
#include "editor/CanvasImageView.h"
#include "editor/StickerContainer.h"
#include "editor/TextStickerView.h"
#include "services/DeviceProfile.h"
#include "uikit/BottomConstraint.h"
#include "uikit/PhoneStyle.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace parvello {

CanvasView::CanvasView(const QSizeF &sizePt, QWidget *parent)
    : QGraphicsView(parent), scene_(new QGraphicsScene(QRectF(QPointF(0, 0), sizePt), this)) {
  setObjectName(QStringLiteral("containerView"));
  setScene(scene_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  setBackgroundBrush(phone::background());
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  // Top-left alignment keeps scene point (0, 0) at the viewport's corner when the view is larger
  // than the scene.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Creation order sets the stacking: the z counter starts at 0, so background gets 1, photo 2,
  // frame 3, and the first sticker 4.
  rearImageView1_ = addLayer();
  rearImageView_ = addLayer();
  frontImageView_ = addLayer();
}

CanvasImageView *CanvasView::addLayer() {
  auto *layer = new CanvasImageView(canvasSize());
  // The layer is centred on the canvas centre with bounds equal to the canvas, so it covers the
  // canvas exactly.
  layer->setFrame(QRectF(QPointF(0, 0), canvasSize()));
  scene_->addItem(layer);
  bringToFront(layer);
  return layer;
}

QSizeF CanvasView::canvasSize() const {
  return scene_->sceneRect().size();
}

void CanvasView::addSticker(StickerContainer *container) {
  scene_->addItem(container);
  bringToFront(container);
}

void CanvasView::bringToFront(QGraphicsItem *item) {
  // z values only grow, so the item lifted last is always on top; a null item leaves the counter
  // untouched.
  if (item)
    item->setZValue(++topZ_);
}

void CanvasView::animatePhotoTransform(const QTransform &target, int durationMs) {
  // stop does not emit finished, so the old animation never snaps to its target; being
  // DeleteWhenStopped, it is deleted and the QPointer clears. The new animation starts from
  // whatever transform was reached.
  if (photoTransformAnimation_)
    photoTransformAnimation_->stop();
  auto *animation = new QVariantAnimation(this);
  const QTransform start = rearImageView_->affineTransform();
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setDuration(durationMs);
  animation->setEasingCurve(BottomConstraint::easeIn());
  connect(animation, &QVariantAnimation::valueChanged, this,
          [this, start, target](const QVariant &v) {
            const qreal t = v.toReal();
            // t already follows the ease-in curve. Each of the six affine entries is mixed
            // linearly, e.g. halfway from scale 1 to 0.8 gives m11 = 0.9; any projective part of
            // the transforms is dropped.
            const QTransform mix(start.m11() + (target.m11() - start.m11()) * t,
                                 start.m12() + (target.m12() - start.m12()) * t,
                                 start.m21() + (target.m21() - start.m21()) * t,
                                 start.m22() + (target.m22() - start.m22()) * t,
                                 start.dx() + (target.dx() - start.dx()) * t,
                                 start.dy() + (target.dy() - start.dy()) * t);
            rearImageView_->setAffineTransform(mix);
          });
  // The end state must hold exactly, whatever frames the timer delivered.
  connect(animation, &QVariantAnimation::finished, this,
          [this, target] { rearImageView_->setAffineTransform(target); });
  photoTransformAnimation_ = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CanvasView::placePhoto(const QPointF &center, const QTransform &transform) {
  if (photoTransformAnimation_)
    photoTransformAnimation_->stop();
  // The transform applies about the item's origin, which is the layer's centre, so a pure scale
  // keeps the photo centred on `center`.
  rearImageView_->setCenter(center);
  rearImageView_->setAffineTransform(transform);
}

CanvasDescription CanvasView::describe() const {
  CanvasDescription canvas;
  canvas.sizePt = canvasSize();
  canvas.background = rearImageView1_->describe();
  canvas.photo = rearImageView_->describe();
  canvas.frame = frontImageView_->describe();
  QList<StickerContainer *> stickers;
  // Only visible sticker containers are taken; the stable sort by z then gives bottom-to-top
  // order, and containers with equal z keep the scene's order.
  for (QGraphicsItem *item : scene_->items(Qt::AscendingOrder))
    if (auto *sticker = dynamic_cast<StickerContainer *>(item); sticker && sticker->isVisible())
      stickers << sticker;
  std::stable_sort(stickers.begin(), stickers.end(),
                   [](auto *a, auto *b) { return a->zValue() < b->zValue(); });
  for (const StickerContainer *sticker : stickers) {
    QGraphicsItem *content = sticker->contentView();
    // Picture stickers reuse their layer's description. Text stickers carry a null image with
    // their bounds, scene transform and effective opacity, plus the styled text. Stickers with any
    // other content are left out.
    if (auto *picture = dynamic_cast<CanvasImageView *>(content))
      canvas.stickers.push_back({picture->describe(), nullptr});
    else if (auto *text = dynamic_cast<TextStickerView *>(content))
      canvas.stickers.push_back({{Image(), text->boundingRect(), text->sceneTransform(),
                                  PictureFit::Fill, text->effectiveOpacity()},
                                 text->styledText()});
  }
  return canvas;
}

Image CanvasView::renderCanvas(qreal scale) const {
  return CanvasRenderer::render(describe(), scale);
}

Image CanvasView::flattenCanvas() const {
  return renderCanvas(DeviceProfile::current().scale);
}

} // namespace parvello
