#pragma once

#include "pixels/Image.h"

#include <QRectF>

class QPainter;

namespace parvello {

// How a picture is placed in its bounds, as a phone image view does.
enum class PictureFit { Fill, AspectFit, AspectFill, Center };

// Draws a picture into its bounds through whatever transform the painter
// has: the screen's items and the canvas renderer draw pictures with it, so
// both show the same. The picture is taken at about the pixel size it lands
// on (a shared reduced copy, see ScaledPictureCache), never enlarged first;
// an upright picture landing on whole pixels at its own size is copied.
class PictureDrawing {
public:
  // Where a picture of `sizePt` lies in `bounds`.
  static QRectF placed(const QSizeF &sizePt, const QRectF &bounds, PictureFit fit);
  // Draws `picture` into `bounds`, clipped to them, at the painter's opacity.
  static void draw(QPainter &painter, const Image &picture, const QRectF &bounds, PictureFit fit);
  // Pixels per unit where the painter's transform lands, whatever the
  // rotation, times the device's own pixel ratio.
  static qreal landedScale(const QPainter &painter);
};

} // namespace parvello
