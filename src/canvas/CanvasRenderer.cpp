/*
 * Places canvas layers and stickers and turns a CanvasDescription into pixels. render takes a
 * pooled surface of ExportSize::sizePx and clears it to transparent. It first builds the text
 * stickers' pictures in parallel, then splits the surface into row bands, each painted through
 * paint by its own QPainter. paint draws background, photo and frame, then the stickers in order,
 * each under its own transform and opacity, saved and restored around it.
 */
#include "canvas/CanvasRenderer.h"

#include "canvas/ExportSize.h"
#include "pixels/Parallel.h"
#include "pixels/PixelBufferPool.h"

#include <QPainter>
#include <cmath>
#include <vector>

namespace parvello {

namespace {
// A band is worth a thread from this many rows on.
constexpr int kMinimumBandRows = 256;
} // namespace

CanvasPicture CanvasPicture::layer(const Image &image, const QSizeF &sizePt,
                                   const QPointF &centerPt, const QTransform &transform,
                                   PictureFit fit, qreal opacity) {
  // Bounds centred on the origin, so `transform` scales and turns about the layer's middle before
  // the translation carries that middle to centerPt.
  const QRectF bounds(QPointF(-sizePt.width() / 2, -sizePt.height() / 2), sizePt);
  return {image, bounds, transform * QTransform::fromTranslate(centerPt.x(), centerPt.y()), fit,
          opacity};
}

QTransform CanvasSticker::placement(const QSizeF &contentPt, const QPointF &centerPt, qreal degrees,
                                    qreal scale, bool flipped) {
  // QTransform's *= appends, so the steps act in order: content centre to the origin, mirror,
  // scale, turn, then to centerPt.
  QTransform t = QTransform::fromTranslate(-contentPt.width() / 2, -contentPt.height() / 2);
  if (flipped)
    t *= QTransform::fromScale(-1, 1);
  t *= QTransform::fromScale(scale, scale);
  t *= QTransform().rotate(degrees);
  t *= QTransform::fromTranslate(centerPt.x(), centerPt.y());
  return t;
}

Image CanvasRenderer::render(const CanvasDescription &canvas, qreal scale) {
  if (canvas.sizePt.isEmpty() || scale <= 0)
    return {};
  const QSize sizePx = ExportSize::sizePx(canvas.sizePt, scale);
  // Pooled memory: a fresh 12-megapixel picture costs thousands of page
  // faults.
  QImage surface = PixelBufferPool::shared().image(sizePx);
  if (surface.isNull())
    return {};
  surface.fill(Qt::transparent);
  // The text stickers' pictures are drawn first, side by side, so that the
  // bands below only lay them down.
  std::vector<std::pair<const StyledText *, qreal>> texts;
  for (const CanvasSticker &sticker : canvas.stickers)
    if (sticker.text && sticker.picture.opacity > 0)
      texts.emplace_back(sticker.text.get(),
                         scale * std::sqrt(std::abs(sticker.picture.toCanvas.determinant())));
  Parallel::forRows(
      int(texts.size()),
      [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
          texts[size_t(i)].first->picture(texts[size_t(i)].second);
      },
      1);
  uchar *const bits = surface.bits();
  // Bands of rows drawn side by side, each through its own painter on the
  // band's own rows.
  Parallel::forRows(
      sizePx.height(),
      [&](int begin, int end) {
        // A QImage over this band's rows of the shared surface, without copying; bands do not
        // overlap, so no two painters write the same bytes.
        QImage band(bits + qsizetype(begin) * surface.bytesPerLine(), sizePx.width(), end - begin,
                    surface.bytesPerLine(), surface.format());
        QPainter painter(&band);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                               QPainter::TextAntialiasing);
        // Moves canvas row `begin` to the band's first row; the whole canvas is painted, and the
        // band's size clips it.
        painter.translate(0, -begin);
        painter.scale(scale, scale);
        paint(painter, canvas);
      },
      kMinimumBandRows);
  return Image(surface, scale);
}

void CanvasRenderer::paint(QPainter &painter, const CanvasDescription &canvas) {
  for (const CanvasPicture *layer : {&canvas.background, &canvas.photo, &canvas.frame})
    paintPicture(painter, *layer);
  for (const CanvasSticker &sticker : canvas.stickers)
    paintSticker(painter, sticker);
}

void CanvasRenderer::paintPicture(QPainter &painter, const CanvasPicture &picture) {
  // Null pictures and zero opacity draw nothing; hidden draft items arrive as default pictures
  // with a null image.
  if (picture.image.isNull() || picture.opacity <= 0)
    return;
  painter.save();
  // Combined with the painter's transform, so the band offset and pixel scale still apply; opacity
  // multiplies in the same way.
  painter.setTransform(picture.toCanvas, true);
  painter.setOpacity(painter.opacity() * picture.opacity);
  PictureDrawing::draw(painter, picture.image, picture.boundsPt, picture.fit);
  painter.restore();
}

void CanvasRenderer::paintSticker(QPainter &painter, const CanvasSticker &sticker) {
  // Picture stickers draw like layers; text stickers paint their StyledText in content coordinates
  // under the same transform and opacity.
  if (!sticker.text) {
    paintPicture(painter, sticker.picture);
    return;
  }
  painter.save();
  painter.setTransform(sticker.picture.toCanvas, true);
  painter.setOpacity(painter.opacity() * sticker.picture.opacity);
  sticker.text->paint(painter);
  painter.restore();
}

} // namespace parvello
