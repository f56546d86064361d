#pragma once

#include "pixels/Image.h"
#include "uikit/LayerStyle.h"
#include "uikit/ScaledImageCache.h"

#include <QWidget>

namespace parvello {

// A view that shows one Image, placed by a content mode, with an optional
// background colour, rounded corners, border, clipping and opacity. It takes
// no touches unless told to (like a phone's image view).
class ImageView : public QWidget {
  Q_OBJECT
public:
  enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

  explicit ImageView(QWidget *parent = nullptr);
  explicit ImageView(const Image &image, QWidget *parent = nullptr);

  const Image &image() const { return image_; }
  void setImage(const Image &image);

  ContentMode contentMode() const { return mode_; }
  void setContentMode(ContentMode mode);

  const LayerStyle &layerStyle() const { return layer_; }
  void setLayerStyle(const LayerStyle &style);
  void setCornerRadius(qreal radius);
  void setBorder(qreal width, const QColor &color);
  void setClipsToBounds(bool clips);

  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor &color);

  // 0 = invisible, 1 = opaque.
  qreal alpha() const { return alpha_; }
  void setAlpha(qreal alpha);

  // Whether the view takes touches itself; off by default, so they reach the
  // view underneath.
  void setUserInteractionEnabled(bool enabled);

  // Where the picture lands inside the view, in the view's coordinates.
  QRectF imageRect() const;
  // Where the picture lands inside `bounds` for a given content mode (points).
  static QRectF imageRect(const QSizeF &imageSizePt, const QRectF &bounds, ContentMode mode);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Image image_;
  ScaledImageCache scaled_;
  ContentMode mode_ = ContentMode::ScaleToFill;
  LayerStyle layer_;
  QColor background_ = Qt::transparent;
  qreal alpha_ = 1.0;
};

} // namespace parvello
