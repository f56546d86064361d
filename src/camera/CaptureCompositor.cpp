#include "camera/CaptureCompositor.h"

#include "canvas/CanvasRenderer.h"

namespace parvello {

Image CaptureCompositor::compose(const Image &photo, const Image &overlay) {
  if (photo.isNull() || overlay.isNull())
    return photo;
  // The capture is a canvas of the photo's size: the photo, the overlay
  // over it, drawn as the editor draws its canvas.
  CanvasDescription canvas;
  canvas.sizePt = photo.sizePt();
  const QPointF middle(canvas.sizePt.width() / 2, canvas.sizePt.height() / 2);
  canvas.photo = CanvasPicture::layer(photo, canvas.sizePt, middle);
  canvas.frame = CanvasPicture::layer(overlay, canvas.sizePt, middle);
  return CanvasRenderer::render(canvas, photo.scale());
}

} // namespace parvello
