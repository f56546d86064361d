#pragma once

#include "canvas/PictureDrawing.h"
#include "canvas/StyledText.h"
#include "pixels/Image.h"

#include <QTransform>
#include <memory>
#include <vector>

namespace parvello {

// One picture on the canvas: its bounds in its own coordinates, how the
// picture is placed in them, and the transform from its own coordinates to
// canvas points.
struct CanvasPicture {
  Image image;
  QRectF boundsPt;
  QTransform toCanvas;
  PictureFit fit = PictureFit::Fill;
  qreal opacity = 1;

  // A layer of `sizePt` centred at `centerPt` and transformed by
  // `transform` about its centre.
  static CanvasPicture layer(const Image &image, const QSizeF &sizePt, const QPointF &centerPt,
                             const QTransform &transform = {}, PictureFit fit = PictureFit::Fill,
                             qreal opacity = 1);
};

// A sticker: a picture, or a text when `text` is set; `toCanvas` maps the
// content's own coordinates (the picture's bounds, or the text's frame from
// its top left) to canvas points.
struct CanvasSticker {
  CanvasPicture picture;
  std::shared_ptr<const StyledText> text;

  // A sticker whose content of `contentPt` (from its top left) is centred
  // at `centerPt`, mirrored when `flipped`, then scaled by `scale` and
  // turned by `degrees` about that centre.
  static QTransform placement(const QSizeF &contentPt, const QPointF &centerPt, qreal degrees,
                              qreal scale, bool flipped);
};

// Everything the editor's canvas shows, without a widget: bottom to top the
// background picture, the photo with its placement from move, zoom and
// turn, the frame at its opacity, then the stickers in their order.
struct CanvasDescription {
  QSizeF sizePt;
  CanvasPicture background;
  CanvasPicture photo;
  CanvasPicture frame;
  std::vector<CanvasSticker> stickers;
};

} // namespace parvello
