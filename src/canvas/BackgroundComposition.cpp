/*
 * Builds the background tool's composition. The background is a canvas-sized layer fitted into the
 * canvas with its aspect kept. The photo is a canvas-sized layer centred on the canvas and scaled
 * by kPhotoScale about its middle. Only these two layers are set; the frame and the stickers stay
 * empty.
 */
#include "canvas/BackgroundComposition.h"

namespace parvello {

CanvasPicture BackgroundComposition::backgroundLayer(const Image &background,
                                                     const QSizeF &canvasPt) {
  return CanvasPicture::layer(background, canvasPt,
                              QPointF(canvasPt.width() / 2, canvasPt.height() / 2), {},
                              PictureFit::AspectFit);
}

CanvasDescription BackgroundComposition::describe(const QSizeF &canvasPt,
                                                  const CanvasPicture &background,
                                                  const Image &photo) {
  CanvasDescription canvas;
  canvas.sizePt = canvasPt;
  canvas.background = background;
  // Because the layer is centred on the origin, the scale acts about the canvas middle: on a 1000
  // x 800 pt canvas the photo fills 800 x 640 pt in the centre.
  canvas.photo =
      CanvasPicture::layer(photo, canvasPt, QPointF(canvasPt.width() / 2, canvasPt.height() / 2),
                           QTransform::fromScale(kPhotoScale, kPhotoScale));
  return canvas;
}

} // namespace parvello
