#pragma once

#include "canvas/CanvasDescription.h"

class QPainter;

namespace parvello {

// Draws a canvas description at any pixel scale: the screen, the exported
// picture, Background Done and the command line all draw through it, so a
// picture at any size is the same composition.
class CanvasRenderer {
public:
  // The canvas at `scale` pixels per point (ExportSize::sizePx); areas no
  // layer covers stay transparent. Null when no picture can be made.
  static Image render(const CanvasDescription &canvas, qreal scale);
  // Draws the canvas through a painter that maps canvas points.
  static void paint(QPainter &painter, const CanvasDescription &canvas);
  static void paintPicture(QPainter &painter, const CanvasPicture &picture);
  static void paintSticker(QPainter &painter, const CanvasSticker &sticker);
};

} // namespace parvello
