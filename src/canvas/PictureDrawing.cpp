/*
 * Draws an Image into a rectangle of a QPainter according to a PictureFit. placed works out the
 * target rectangle in points, and landedScale how many device pixels one point becomes. draw uses
 * a reduced copy from ScaledPictureCache when the picture would land smaller than its own pixels.
 * When the result lands upright, at exactly its own size and on whole pixels, it is copied with no
 * transform; otherwise it is drawn with smooth filtering.
 */
#include "canvas/PictureDrawing.h"

#include "canvas/ScaledPictureCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace parvello {

namespace {

// Values within a hundredth of a pixel of a whole number count as whole.
constexpr qreal kWholePixel = 0.01;

bool nearWhole(qreal v) {
  return std::abs(v - std::round(v)) < kWholePixel;
}

} // namespace

QRectF PictureDrawing::placed(const QSizeF &sizePt, const QRectF &bounds, PictureFit fit) {
  if (sizePt.isEmpty() || bounds.isEmpty())
    return {};
  QSizeF size;
  switch (fit) {
  case PictureFit::Fill:
    // Fill stretches the picture to the bounds and ignores its proportions.
    return bounds;
  case PictureFit::AspectFit:
    // For example, a 400×300 pt picture in 200×200 bounds is 200×150 for AspectFit and about
    // 266.7×200 for AspectFill; both are centred.
    size = sizePt.scaled(bounds.size(), Qt::KeepAspectRatio);
    break;
  case PictureFit::AspectFill:
    size = sizePt.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    break;
  case PictureFit::Center:
    size = sizePt;
    break;
  }
  const QPointF centre = bounds.center();
  return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
          size.height()};
}

qreal PictureDrawing::landedScale(const QPainter &painter) {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The square root of the determinant is the geometric mean of the two axis scales, so rotation
  // does not change it. For example, a world scale of 2 at device ratio 1.5 gives 3 pixels per
  // point.
  return std::sqrt(std::abs(painter.worldTransform().determinant())) * ratio;
}

void PictureDrawing::draw(QPainter &painter, const Image &picture, const QRectF &bounds,
                          PictureFit fit) {
  if (picture.isNull() || bounds.isEmpty() || painter.opacity() <= 0)
    return;
  const QRectF target = placed(picture.sizePt(), bounds, fit);
  if (target.isEmpty())
    return;
  const qreal scale = landedScale(painter);
  const QSize sourcePx = picture.sizePx();
  const QSize landedPx(std::max(1, int(std::lround(target.width() * scale))),
                       std::max(1, int(std::lround(target.height() * scale))));
  // A reduced copy is used when either side would shrink. Bounding it by sourcePx keeps a side
  // that would not shrink at its own size.
  const QImage pixels =
      landedPx.width() < sourcePx.width() || landedPx.height() < sourcePx.height()
          ? ScaledPictureCache::reduced(picture.qimage(), landedPx.boundedTo(sourcePx))
          : picture.qimage();
  painter.save();
  // Only AspectFill or Center can overflow the bounds, and only then is a clip added.
  if (!bounds.contains(target))
    painter.setClipRect(bounds, Qt::IntersectClip);
  const QTransform &world = painter.worldTransform();
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QRectF landed = world.mapRect(target);
  // The plain copy needs no rotation or shear, positive scales (no mirroring), a device ratio of
  // 1, pixels matching the landed size within kWholePixel, and a landed corner on a whole pixel.
  if (world.type() <= QTransform::TxScale && world.m11() > 0 && world.m22() > 0 && ratio == 1 &&
      std::abs(landed.width() - pixels.width()) < kWholePixel &&
      std::abs(landed.height() - pixels.height()) < kWholePixel && nearWhole(landed.x()) &&
      nearWhole(landed.y())) {
    // Upright at its own size on whole pixels: a plain copy.
    painter.resetTransform();
    // With the transform reset, each image pixel falls on one device pixel at the rounded corner.
    painter.drawImage(QPoint(int(std::lround(landed.x())), int(std::lround(landed.y()))), pixels);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, pixels);
  }
  painter.restore();
}

} // namespace parvello
