#pragma once

#include "canvas/CanvasDescription.h"
#include "pixels/Image.h"

#include <QSizeF>

class QGraphicsItem;
class QTransform;

namespace parvello {

class CanvasImageView;
class StickerContainer;

// The editor's canvas as the tools see it: a fixed 3 : 4 area whose layers
// are, bottom to top, the background picture, the working photo, the frame
// and then the sticker containers in the order they were added.
class EditorCanvas {
public:
  virtual ~EditorCanvas() = default;

  // The canvas bounds in points.
  virtual QSizeF canvasSize() const = 0;

  virtual CanvasImageView *rearImageView1() const = 0; // background picture
  virtual CanvasImageView *rearImageView() const = 0;  // working photo
  virtual CanvasImageView *frontImageView() const = 0; // frame

  // Puts a sticker container on the canvas above everything there.
  virtual void addSticker(StickerContainer *container) = 0;
  // Lifts a layer or sticker above every other one.
  virtual void bringToFront(QGraphicsItem *item) = 0;
  // Eases the photo layer's transform to `target` (ease-in); the end state
  // holds exactly.
  virtual void animatePhotoTransform(const QTransform &target, int durationMs) = 0;
  // Puts the photo layer at `center` with `transform` at once, ending any
  // animation of it.
  virtual void placePhoto(const QPointF &center, const QTransform &transform) = 0;
  // Everything the canvas shows, as it shows it, without any widget: the
  // visible layers and stickers (never their handles).
  virtual CanvasDescription describe() const = 0;
  // The canvas drawn at `scale` pixels per point; areas no layer covers
  // stay transparent. Null when no surface can be made.
  virtual Image renderCanvas(qreal scale) const = 0;
  // The canvas at the device's pixel scale.
  virtual Image flattenCanvas() const = 0;
};

} // namespace parvello
