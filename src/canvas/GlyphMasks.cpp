/*
 * Keeps one process-wide QCache of glyph coverage masks behind one mutex. mask snaps the glyph
 * origin to a sub-pixel step and builds a key from the font, glyph, scale, step and growth. It
 * then returns the cached mask, or renders one with make outside the lock and stores it. stampMax
 * combines masks into a plane by per-pixel maximum. Masks are held by shared_ptr, so a mask
 * evicted from the cache stays valid for callers that still hold it.
 */
#include "canvas/GlyphMasks.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace parvello {

namespace {

// The font is identified by family, style name, weight, style and pixel size rather than by the
// QRawFont object. There is no vertical step, because origins are snapped to whole pixels
// vertically.
struct Key {
  QString family;
  QString style;
  int weight;
  int italic;
  qreal pixelSize;
  quint32 index;
  qreal scale;
  int stepX;
  int side;

  bool operator==(const Key &) const = default;
};

size_t qHash(const Key &key, size_t seed = 0) {
  return qHashMulti(seed, key.family, key.style, key.weight, key.italic, key.pixelSize, key.index,
                    key.scale, key.stepX, key.side);
}

struct Entry {
  std::shared_ptr<const GlyphMasks::Mask> mask;
};

struct Masks {
  QMutex mutex;
  // Costs are counted in kilobytes: the 96 MiB budget shifted by 10 gives 98304, and each insert
  // states its cost in the same unit.
  QCache<Key, Entry> recent{int(GlyphMasks::kBudgetBytes >> 10)};
};

Masks &masks() {
  static Masks shared;
  return shared;
}

std::shared_ptr<const GlyphMasks::Mask> make(const QRawFont &font, quint32 index, qreal scale,
                                             QPointF fraction, int side) {
  QPainterPath path = font.pathForGlyph(index);
  path.setFillRule(Qt::WindingFill);
  const QTransform place =
      QTransform::fromScale(scale, scale) * QTransform::fromTranslate(fraction.x(), fraction.y());
  auto mask = std::make_shared<GlyphMasks::Mask>();
  // `side` is odd, so, for example, side 5 grows the mask by 2 pixels on every side, matching the
  // reach of a 5×5 ellipse.
  const int grow = side > 1 ? side / 2 : 0;
  const QRectF bounds = place.map(path).boundingRect();
  // An outline with no area, such as a space, gives an empty matrix with a zero offset.
  if (bounds.isEmpty()) {
    mask->coverage = cv::Mat(0, 0, CV_8UC1);
    return mask;
  }
  // A pixel of antialiasing on every side, then the growth.
  const QPoint topLeft(int(std::floor(bounds.left())) - 1 - grow,
                       int(std::floor(bounds.top())) - 1 - grow);
  const QSize size(int(std::ceil(bounds.right())) + 1 + grow - topLeft.x(),
                   int(std::ceil(bounds.bottom())) + 1 + grow - topLeft.y());
  // Alpha8 has one byte per pixel, so its bits can be viewed directly as an 8-bit OpenCV plane.
  QImage coverage(size, QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-topLeft);
    // Combined with the translation, `place` is applied first and the shift by -topLeft after it,
    // so the mask's pixel (0,0) lies at topLeft in glyph space.
    painter.setTransform(place, true);
    painter.fillPath(path, Qt::black);
  }
  // `plane` only wraps coverage's memory. It is copied by either dilate or clone into
  // mask->coverage before coverage goes out of scope.
  const cv::Mat plane(size.height(), size.width(), CV_8UC1, coverage.bits(),
                      size_t(coverage.bytesPerLine()));
  if (grow > 0)
    cv::dilate(plane, mask->coverage,
               cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(side, side)));
  else
    mask->coverage = plane.clone();
  mask->offset = topLeft;
  return mask;
}

} // namespace

std::shared_ptr<const GlyphMasks::Mask> GlyphMasks::mask(const QRawFont &font, quint32 index,
                                                         qreal scale, QPointF origin, int side,
                                                         QPoint *whole) {
  // Below an em of kLargeEmPx pixels there are four steps per pixel; at or above it, one.
  const int steps = font.pixelSize() * scale < kLargeEmPx ? kSteps : 1;
  const qreal x = std::round(origin.x() * steps);
  const int wholeX = int(std::floor(x / steps)), wholeY = int(std::lround(origin.y()));
  // For example, origin x 10.3 gives x = round(41.2) = 41, wholeX = floor(10.25) = 10 and stepX =
  // 1, so the mask is drawn 0.25 px in. Origin x -0.3 gives -1, wholeX -1 and stepX 3, which is
  // 0.75 from -1.
  const int stepX = int(x) - wholeX * steps;
  *whole = QPoint(wholeX, wholeY);
  const Key key{font.familyName(),
                font.styleName(),
                int(font.weight()),
                int(font.style()),
                font.pixelSize(),
                index,
                scale,
                stepX,
                side > 1 ? side : 1};
  Masks &m = masks();
  {
    QMutexLocker lock(&m.mutex);
    if (const Entry *kept = m.recent.object(key))
      return kept->mask;
  }
  // The mask is rendered outside the lock so lookups on other threads go on. If two threads make
  // the same mask, the later insert replaces the earlier one.
  std::shared_ptr<const Mask> made =
      make(font, index, scale, QPointF(qreal(stepX) / steps, 0), side);
  QMutexLocker lock(&m.mutex);
  // For example, a 40×50 mask is 2000 bytes, which shifts to 1 KB; the qMax keeps smaller masks
  // from costing nothing.
  const qsizetype kb = qMax<qsizetype>(1, qsizetype(made->coverage.total()) >> 10);
  // QCache owns the Entry and deletes it on eviction; `made` stays valid for this caller
  // regardless.
  m.recent.insert(key, new Entry{made}, kb);
  return made;
}

void GlyphMasks::stampMax(cv::Mat &plane, const Mask &mask, QPoint at) {
  const cv::Rect placed(at.x() + mask.offset.x(), at.y() + mask.offset.y(), mask.coverage.cols,
                        mask.coverage.rows);
  const cv::Rect inside = placed & cv::Rect(0, 0, plane.cols, plane.rows);
  if (inside.empty())
    return;
  cv::Mat target = plane(inside);
  // Subtracting placed.tl() moves the clipped rectangle into the mask's own coordinates, so a mask
  // hanging off the plane's edge is cut, not shifted.
  cv::max(target, mask.coverage(inside - placed.tl()), target);
}

void GlyphMasks::clear() {
  Masks &m = masks();
  QMutexLocker lock(&m.mutex);
  m.recent.clear();
}

} // namespace parvello
