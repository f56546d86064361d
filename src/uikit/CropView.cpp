/*
 * An interactive cropper: shows a picture, possibly turned by quarter turns, scaled to fit a
 * margin-inset area and zoomed about a centre point given in shown-picture pixels, with a CropBox
 * drawn over it. A press grabs a nearby corner to resize, the box's inside to move, or else the
 * picture to pan; the wheel and pinches zoom. Zooming, panning and resizing run clampCentre and
 * keepBoxVisible, so the box stays wholly in view and may shrink. Only a reduced proxy is turned
 * while editing; croppedImage turns the chosen part of the full picture once.
 */
#include "uikit/CropView.h"

#include "uikit/PhoneStyle.h"

#include "pixels/PixelBufferPool.h"

#include <QGestureEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace parvello {

namespace {

// A wheel notch (120 units of angle) zooms by about a fifth.
constexpr qreal kZoomPerWheelUnit = 1.0015;

// Corners of a floating-point rect: for a QRectF the bottom-right lies exactly at x + width, y +
// height.
QPointF cornerOf(const QRectF &rect, CropBox::Corner corner) {
  switch (corner) {
  case CropBox::TopLeft:
    return rect.topLeft();
  case CropBox::TopRight:
    return rect.topRight();
  case CropBox::BottomLeft:
    return rect.bottomLeft();
  case CropBox::BottomRight:
    break;
  }
  return rect.bottomRight();
}

// `part` of `picture` turned a quarter to the left `turns` times, read
// straight from the picture in tiles that stay in the cache: no copy of the
// part is made first.
QImage turnedPart(const QImage &picture, const QRect &part, int turns) {
  // Zero turns, or a format other than 32 bits per pixel, take Qt's copy and transform path
  // instead of the loop below.
  if (turns == 0 || picture.depth() != 32)
    return turns == 0 ? picture.copy(part)
                      : picture.copy(part).transformed(QTransform().rotate(-90.0 * turns));
  // A quarter turn either way swaps width and height; a half turn keeps them.
  const QSize size = turns == 2 ? part.size() : part.size().transposed();
  // Pooled memory: a fresh 12-megapixel picture costs thousands of page
  // faults.
  QImage turned = PixelBufferPool::shared().image(size, picture.format());
  if (turned.isNull())
    return {};
  // 64 × 64 tiles bound how many destination rows one pass writes into.
  constexpr int kTile = 64;
  const int w = part.width(), h = part.height();
  uchar *const bits = turned.bits();
  const qsizetype stride = turned.bytesPerLine();
  for (int ty = 0; ty < h; ty += kTile)
    for (int tx = 0; tx < w; tx += kTile)
      for (int y = ty; y < std::min(h, ty + kTile); ++y) {
        const auto *row =
            reinterpret_cast<const QRgb *>(picture.constScanLine(part.y() + y)) + part.x();
        for (int x = tx; x < std::min(w, tx + kTile); ++x) {
          // Where pixel (x, y) of the part lands after the turns.
          const int toX = turns == 1 ? y : turns == 2 ? w - 1 - x : h - 1 - y;
          // For turns == 1 in a 4 × 3 part, the top-right pixel (3, 0) lands at (0, 0), the new
          // top-left.
          const int toY = turns == 1 ? w - 1 - x : turns == 2 ? h - 1 - y : x;
          // Destination rows are stepped by bytesPerLine, and each pixel is copied whole as one
          // 32-bit QRgb.
          reinterpret_cast<QRgb *>(bits + toY * stride)[toX] = row[x];
        }
      }
  return turned;
}

} // namespace

// paintEvent fills every pixel, so Qt need not clear the background first; mouse tracking lets the
// cursor change on hover, and touch and pinch gestures feed zooming.
CropView::CropView(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents);
  grabGesture(Qt::PinchGesture);
  setMouseTracking(true);
}

void CropView::setImage(const Image &image) {
  image_ = image;
  // A new picture starts upright, with the largest centred box of the current ratio and the view
  // reset.
  quarterTurns_ = 0;
  shownSize_ = image.qimage().size();
  box_ = CropBox(shownSize_, ratio_);
  makeProxy();
  resetView();
}

void CropView::setRatio(const QSize &ratio) {
  // An empty or unchanged ratio is ignored; otherwise the box restarts as the largest centred one.
  if (ratio.isEmpty() || ratio == ratio_)
    return;
  ratio_ = ratio;
  box_ = CropBox(shownSize_, ratio_);
  keepBoxVisible();
  update();
  Q_EMIT boxChanged();
}

void CropView::rotateLeft() {
  if (image_.isNull())
    return;
  // Only the reduced copy on screen turns now; the picture itself turns
  // once, at Done.
  quarterTurns_ = (quarterTurns_ + 1) % 4;
  // The shown width and height swap, and the box restarts because the old one may not fit the
  // turned shape.
  shownSize_.transpose();
  box_ = CropBox(shownSize_, ratio_);
  turnProxy();
  resetView();
}

void CropView::setBox(const CropBox &box) {
  // Only a valid box made for the picture as currently shown, turns included, is accepted.
  if (box.imageSize() != shownSize_ || !box.isValid())
    return;
  box_ = box;
  keepBoxVisible();
  update();
  Q_EMIT boxChanged();
}

Image CropView::croppedImage() const {
  if (!box_.isValid())
    return {};
  // The boxed part of the upright picture, turned: quarter turns move
  // pixels without resampling them.
  const QRect upright = turn().inverted().mapRect(QRectF(box_.rect())).toAlignedRect();
  return Image(turnedPart(image_.qimage(), upright, quarterTurns_), image_.scale())
      .withMetadata(image_.metadata());
}

QTransform CropView::turn() const {
  // trueMatrix adds the translation that brings the turned picture back to the origin, so shown
  // coordinates run from 0 to shownSize_.
  return QImage::trueMatrix(QTransform().rotate(-90.0 * quarterTurns_), image_.qimage().width(),
                            image_.qimage().height());
}

void CropView::resetView() {
  zoom_ = 1;
  centre_ = QPointF(shownSize_.width() / 2.0, shownSize_.height() / 2.0);
  update();
  Q_EMIT boxChanged();
}

void CropView::makeProxy() {
  // Twice the fitted size on this display, either way up, covers the first
  // zoom steps; closer than that the picture itself is drawn.
  uprightProxy_ = QImage();
  proxy_ = QImage();
  proxyScale_ = 1;
  const QSize size = image_.qimage().size();
  const QRectF a = area();
  if (size.isEmpty() || a.isEmpty())
    return;
  // The larger fit of the two orientations, so one proxy stays sharp enough whichever way the
  // picture is turned.
  const qreal fit = qMax(qMin(a.width() / size.width(), a.height() / size.height()),
                         qMin(a.width() / size.height(), a.height() / size.width()));
  const qreal wanted = fit * devicePixelRatioF() * 2;
  // For an area of 400 × 300 and a 4000 × 3000 picture the fit is 0.1; at a device pixel ratio of
  // 2 that wants 0.4, under 0.5, so a 1600 × 1200 proxy is made. At 0.5 or more no proxy is kept
  // and the full picture is drawn.
  if (wanted >= 0.5)
    return;
  proxyScale_ = wanted;
  uprightProxy_ = image_.qimage().scaled(qMax(1, qRound(size.width() * wanted)),
                                         qMax(1, qRound(size.height() * wanted)),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  turnProxy();
}

void CropView::turnProxy() {
  proxy_ = uprightProxy_.isNull()
               ? QImage()
               : uprightProxy_.transformed(QTransform().rotate(-90.0 * quarterTurns_));
}

QRectF CropView::area() const {
  return QRectF(rect()).adjusted(kMarginPt, kMarginPt, -kMarginPt, -kMarginPt);
}

qreal CropView::fitScale() const {
  if (shownSize_.isEmpty())
    return 1;
  const QRectF a = area();
  // Points per shown pixel at zoom 1, kept above zero so later divisions by it stay finite.
  return qMax(1e-6, qMin(a.width() / shownSize_.width(), a.height() / shownSize_.height()));
}

qreal CropView::pointsPerPixel() const {
  return fitScale() * zoom_;
}

qreal CropView::maximumZoom() const {
  // The zoom that reaches kMaximumPointsPerPixel, but never below 1 when the picture already fits
  // at a larger scale.
  return qMax(1.0, kMaximumPointsPerPixel / fitScale());
}

QPointF CropView::imageToView(const QPointF &imagePoint) const {
  // One scale links view and picture coordinates, with centre_ shown at the area's centre.
  return area().center() + (imagePoint - centre_) * pointsPerPixel();
}

QPointF CropView::viewToImage(const QPointF &viewPoint) const {
  return centre_ + (viewPoint - area().center()) / pointsPerPixel();
}

QRectF CropView::boxInView() const {
  const QRectF box(box_.rect());
  return QRectF(imageToView(box.topLeft()), imageToView(box.bottomRight()));
}

void CropView::clampCentre() {
  const QRectF a = area();
  const qreal scale = pointsPerPixel();
  // Half the area's size, measured in picture pixels at the current scale.
  const qreal halfW = a.width() / 2 / scale;
  const qreal halfH = a.height() / 2 / scale;
  // A picture smaller than the area stays centred; a larger one covers it.
  centre_.setX(shownSize_.width() <= 2 * halfW
                   ? shownSize_.width() / 2.0
                   : std::clamp(centre_.x(), halfW, shownSize_.width() - halfW));
  centre_.setY(shownSize_.height() <= 2 * halfH
                   ? shownSize_.height() / 2.0
                   : std::clamp(centre_.y(), halfH, shownSize_.height() - halfH));
}

QRectF CropView::visiblePart() const {
  const QRectF a = area();
  // Cut to the picture, since the area may show black beyond its edges.
  return QRectF(viewToImage(a.topLeft()), viewToImage(a.bottomRight())) &
         QRectF(QPointF(0, 0), QSizeF(shownSize_));
}

QRect CropView::visibleBounds() const {
  // A hair of slack, so a box exactly at the edge counts as inside.
  constexpr qreal kSlack = 1e-6;
  const QRectF part = visiblePart();
  // Rounded inwards to whole pixels, so a box kept within these bounds is fully visible.
  const QPoint topLeft(qCeil(part.left() - kSlack), qCeil(part.top() - kSlack));
  const QPoint bottomRight(qFloor(part.right() + kSlack), qFloor(part.bottom() + kSlack));
  return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

void CropView::keepBoxVisible() {
  if (!box_.isValid())
    return;
  const QRectF part = visiblePart();
  const QSize ratio = box_.ratio();
  // Whole ratio units that fit in the visible part; the small epsilon keeps an exact fit from
  // rounding down a unit.
  const int fits =
      qFloor(qMin(part.width() / ratio.width(), part.height() / ratio.height()) + 1e-6);
  if (box_.units() > fits) {
    // The box shrinks to what is shown, about the part of it still in view.
    const QRectF seen = QRectF(box_.rect()) & part;
    box_.resizeAbout(fits, seen.isEmpty() ? part.center() : seen.center());
    Q_EMIT boxChanged();
  }
  // The view moves the least that shows the whole box; the box now fits in
  // the area, so this keeps the area covered by the picture.
  const QRectF box(box_.rect());
  const QRectF a = area();
  const qreal halfW = a.width() / 2 / pointsPerPixel();
  const qreal halfH = a.height() / 2 / pointsPerPixel();
  // The range of centres that keeps the box in view; an empty range falls back to its midpoint.
  const auto follow = [](qreal at, qreal low, qreal high) {
    return low <= high ? std::clamp(at, low, high) : (low + high) / 2;
  };
  // Only an axis where the picture overflows the area moves; otherwise clampCentre keeps it
  // centred.
  if (shownSize_.width() > 2 * halfW)
    centre_.setX(follow(centre_.x(), box.right() - halfW, box.left() + halfW));
  if (shownSize_.height() > 2 * halfH)
    centre_.setY(follow(centre_.y(), box.bottom() - halfH, box.top() + halfH));
}

void CropView::zoomBy(qreal factor, const QPointF &anchor) {
  if (shownSize_.isEmpty() || factor <= 0)
    return;
  // The picture point under the anchor stays under it after zooming, so the zoom is about the
  // pointer or pinch.
  const QPointF under = viewToImage(anchor);
  zoom_ = std::clamp(zoom_ * factor, 1.0, maximumZoom());
  centre_ = under - (anchor - area().center()) / pointsPerPixel();
  clampCentre();
  // Zooming in can hide part of the box, so it may shrink here.
  keepBoxVisible();
  update();
}

void CropView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // A new size changes the fit, so the proxy is rebuilt and the view clamped again.
  makeProxy();
  clampCentre();
  keepBoxVisible();
}

void CropView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull())
    return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF picture(imageToView(QPointF(0, 0)),
                       imageToView(QPointF(shownSize_.width(), shownSize_.height())));
  // The proxy serves while the screen needs no more device pixels per picture pixel than it holds;
  // closer in, the full picture is drawn.
  if (!proxy_.isNull() && pointsPerPixel() * devicePixelRatioF() <= proxyScale_) {
    painter.drawImage(picture, proxy_);
  } else {
    // The upright picture drawn turned: only the part on screen is touched.
    painter.save();
    painter.translate(picture.topLeft());
    painter.scale(pointsPerPixel(), pointsPerPixel());
    // Appended after the translate and scale, turn() first maps upright pixels to shown ones.
    painter.setTransform(turn(), true);
    painter.drawImage(QPointF(0, 0), image_.qimage());
    painter.restore();
  }
  if (!box_.isValid())
    return;

  // Everything outside the box is dimmed.
  const QRectF box = boxInView();
  QPainterPath outside;
  outside.addRect(QRectF(rect()));
  // With the path's default odd-even fill, the box rect inside the full rect is left as a hole.
  outside.addRect(box);
  painter.fillPath(outside, QColor(0, 0, 0, 150));

  painter.setRenderHint(QPainter::Antialiasing);
  // Thirds, the box's edge and its four corner handles.
  painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
  // Two lines each way split the box into thirds.
  for (int i = 1; i < 3; ++i) {
    const qreal x = box.left() + box.width() * i / 3;
    const qreal y = box.top() + box.height() * i / 3;
    painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
  }
  painter.setPen(QPen(phone::text(), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);
  painter.setPen(QPen(phone::text(), 3, Qt::SolidLine, Qt::SquareCap));
  // Handle arms are at most 18 points, and a third of the box's shorter side on a small box.
  const qreal arm = qMin(18.0, qMin(box.width(), box.height()) / 3);
  for (const auto corner :
       {CropBox::TopLeft, CropBox::TopRight, CropBox::BottomLeft, CropBox::BottomRight}) {
    const QPointF at = cornerOf(box, corner);
    const qreal sx = corner == CropBox::TopLeft || corner == CropBox::BottomLeft ? 1 : -1;
    const qreal sy = corner == CropBox::TopLeft || corner == CropBox::TopRight ? 1 : -1;
    painter.drawLine(at, at + QPointF(sx * arm, 0));
    painter.drawLine(at, at + QPointF(0, sy * arm));
  }
}

void CropView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || image_.isNull())
    return QWidget::mousePressEvent(event);
  const QPointF at = event->position();
  const QRectF box = boxInView();
  // Pan is the default; a nearby corner, then the box's inside, take precedence.
  drag_ = Drag::Pan;
  qreal nearest = kCornerGrabPt;
  for (const auto corner :
       {CropBox::TopLeft, CropBox::TopRight, CropBox::BottomLeft, CropBox::BottomRight}) {
    const qreal distance = QLineF(at, cornerOf(box, corner)).length();
    // The closest corner within kCornerGrabPt wins; on an exact tie the later corner takes it.
    if (box_.isValid() && distance <= nearest) {
      nearest = distance;
      drag_ = Drag::Resize;
      corner_ = corner;
    }
  }
  if (drag_ == Drag::Pan && box_.isValid() && box.contains(at))
    drag_ = Drag::Move;
  // Press state is kept so each move is computed afresh from the press rather than step by step.
  pressPoint_ = at;
  pressBox_ = box_;
  pressCentre_ = centre_;
  event->accept();
}

void CropView::mouseMoveEvent(QMouseEvent *event) {
  const QPointF at = event->position();
  // With no drag, or the left button up, a move only updates the hover cursor.
  if (drag_ == Drag::None || !(event->buttons() & Qt::LeftButton)) {
    // The pointer tells what a press would grab.
    const QRectF box = boxInView();
    Qt::CursorShape shape = Qt::OpenHandCursor;
    for (const auto corner :
         {CropBox::TopLeft, CropBox::TopRight, CropBox::BottomLeft, CropBox::BottomRight})
      if (QLineF(at, cornerOf(box, corner)).length() <= kCornerGrabPt)
        shape = corner == CropBox::TopLeft || corner == CropBox::BottomRight ? Qt::SizeFDiagCursor
                                                                             : Qt::SizeBDiagCursor;
    if (shape == Qt::OpenHandCursor && box.contains(at))
      shape = Qt::SizeAllCursor;
    setCursor(shape);
    return;
  }
  const qreal scale = pointsPerPixel();
  switch (drag_) {
  case Drag::Move:
    // Restarting from the press box on every move keeps rounding to whole pixels from building up.
    box_ = pressBox_;
    // Pointer motion in points, divided by the scale, becomes picture pixels; visibleBounds stops
    // the box at the view's edges.
    box_.moveBy((at - pressPoint_) / scale, visibleBounds());
    Q_EMIT boxChanged();
    break;
  case Drag::Resize: {
    // The grabbed corner follows the pointer from where it was grabbed.
    const QPointF grabbed = cornerOf(QRectF(pressBox_.rect()), corner_);
    const QPointF target = grabbed + (at - pressPoint_) / scale;
    // The minimum on-screen size converted to picture pixels, then to ratio units, rounded up so
    // the box never gets narrower on screen than kMinimumBoxPt.
    const int minimumUnits = qCeil(kMinimumBoxPt / scale / ratio_.width());
    box_ = pressBox_;
    box_.dragCorner(corner_, target, minimumUnits, visibleBounds());
    Q_EMIT boxChanged();
    break;
  }
  case Drag::Pan:
    // The picture follows the pointer, so the centre moves the opposite way.
    centre_ = pressCentre_ - (at - pressPoint_) / scale;
    clampCentre();
    keepBoxVisible();
    break;
  case Drag::None:
    break;
  }
  update();
}

void CropView::mouseReleaseEvent(QMouseEvent *event) {
  // Releasing the left button ends any drag; later moves only set the hover cursor.
  if (event->button() == Qt::LeftButton)
    drag_ = Drag::None;
  QWidget::mouseReleaseEvent(event);
}

void CropView::wheelEvent(QWheelEvent *event) {
  // Vertical wheel motion is preferred; a sideways-only wheel or touchpad scroll zooms too.
  const int delta =
      event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  if (delta == 0)
    return;
  // Raising to the delta makes a notch out undo a notch in: -120 gives 1 / 1.0015^120.
  zoomBy(std::pow(kZoomPerWheelUnit, delta), event->position());
  event->accept();
}

bool CropView::event(QEvent *event) {
  if (event->type() == QEvent::NativeGesture) {
    // A touchpad's pinch.
    auto *gesture = static_cast<QNativeGestureEvent *>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      // The gesture's value is a relative change, so 1 + value is the zoom factor.
      zoomBy(1 + gesture->value(), gesture->position());
      return true;
    }
  }
  if (event->type() == QEvent::Gesture) {
    // A pinch on a touch screen.
    auto *gestures = static_cast<QGestureEvent *>(event);
    if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
      // A pinch update without a scale change is accepted but zooms nothing; its centre is global,
      // hence mapFromGlobal.
      if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        zoomBy(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
      gestures->accept(pinch);
      return true;
    }
  }
  return QWidget::event(event);
}

} // namespace parvello
