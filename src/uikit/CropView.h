#pragma once

#include "pixels/Image.h"
#include "uikit/CropBox.h"

#include <QImage>
#include <QWidget>

namespace parvello {

// The working area of the cropper: the picture fitted into the view, a crop
// box of a fixed ratio over it (the rest dimmed), and the gestures. Dragging
// inside the box moves it, dragging a corner resizes it (the opposite corner
// stays put), dragging elsewhere moves the zoomed picture; the wheel, a pinch
// or a touchpad's zoom gesture zoom the picture about the pointer. The box
// never leaves the part of the picture on screen: the view follows a box that
// would leave it, and a box larger than that part shrinks to it.
class CropView : public QWidget {
  Q_OBJECT
public:
  explicit CropView(QWidget *parent = nullptr);

  // A new picture: no rotation, no zoom, the largest centred box.
  void setImage(const Image &image);
  const Image &image() const { return image_; }
  void setRatio(const QSize &ratio);

  // Turns the picture a quarter to the left; the box starts over.
  void rotateLeft();
  int quarterTurns() const { return quarterTurns_; }

  const CropBox &box() const { return box_; }
  void setBox(const CropBox &box);
  // The picture under the box at the picture's full resolution.
  Image croppedImage() const;

  qreal zoom() const { return zoom_; }
  qreal maximumZoom() const;
  // Zooms by `factor` keeping the picture point under `anchor` (view
  // coordinates) where it is.
  void zoomBy(qreal factor, const QPointF &anchor);

  // The picture turned as shown, and the mapping between it and the view.
  QSize shownSize() const { return shownSize_; }
  QPointF imageToView(const QPointF &imagePoint) const;
  QPointF viewToImage(const QPointF &viewPoint) const;
  QRectF boxInView() const;
  // Pixels of the picture per point of the view.
  qreal pointsPerPixel() const;

  // How near a corner a press grabs it, and the smallest box on screen.
  static constexpr qreal kCornerGrabPt = 24;
  static constexpr qreal kMinimumBoxPt = 48;
  static constexpr qreal kMarginPt = 16;
  // The largest zoom shows one picture pixel over this many points.
  static constexpr qreal kMaximumPointsPerPixel = 4;

Q_SIGNALS:
  void boxChanged();

protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

private:
  enum class Drag { None, Move, Resize, Pan };

  QRectF area() const;
  qreal fitScale() const;
  void clampCentre();
  // The part of the picture on screen, in picture pixels, and the whole
  // pixels inside it.
  QRectF visiblePart() const;
  QRect visibleBounds() const;
  void keepBoxVisible();
  void makeProxy();
  void turnProxy();
  // From the upright picture's pixels to the turned picture's.
  QTransform turn() const;
  void resetView();

  Image image_;
  QSize shownSize_; // the picture's size turned by quarterTurns_
  // A reduced copy for drawing the picture small, upright and turned.
  QImage uprightProxy_;
  QImage proxy_;
  qreal proxyScale_ = 1;
  int quarterTurns_ = 0;
  QSize ratio_{3, 4};
  CropBox box_;
  qreal zoom_ = 1;
  QPointF centre_; // the picture point in the middle of the area

  Drag drag_ = Drag::None;
  CropBox::Corner corner_ = CropBox::TopLeft;
  QPointF pressPoint_;
  CropBox pressBox_;
  QPointF pressCentre_;
};

} // namespace parvello
