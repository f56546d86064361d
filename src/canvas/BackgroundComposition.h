#pragma once

#include "canvas/CanvasDescription.h"

namespace parvello {

// The person (or the whole photo) over a background picture, as the
// editor's background tool composes it: the background fitted into the
// canvas, the photo shrunk to kPhotoScale about the canvas's middle. The
// editor shows it while the background panel is open and flattens what it
// shows at Done; `parvello-cli edit --background` and `parvello-cli cutout
// --background` draw the same.
class BackgroundComposition {
public:
  static constexpr qreal kPhotoScale = 0.8;

  // A background picture's layer, fitted into the canvas.
  static CanvasPicture backgroundLayer(const Image &background, const QSizeF &canvasPt);
  // `background` behind `photo` at kPhotoScale, nothing else.
  static CanvasDescription describe(const QSizeF &canvasPt, const CanvasPicture &background,
                                    const Image &photo);
};

} // namespace parvello
