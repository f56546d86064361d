#pragma once

#include "pixels/Image.h"
#include "uikit/ImageView.h"
#include "uikit/Label.h"
#include "uikit/LayerStyle.h"
#include "uikit/ScaledImageCache.h"

#include <QAbstractButton>

namespace parvello {

// One item of a thumbnail strip: a custom button with a picture placed by a
// content mode, an optional title (shrinking to its width) and caption, a
// rounded, clipping layer with a border, and an optional glow while touched.
// Its tag is its index in the strip's catalogue.
class ThumbnailStripButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit ThumbnailStripButton(int tag, QWidget *parent = nullptr);

  int tag() const { return tag_; }

  const Image &image() const { return image_; }
  void setImage(const Image &image);
  ImageView::ContentMode contentMode() const { return mode_; }
  void setContentMode(ImageView::ContentMode mode);

  QColor titleColor() const { return titleColor_; }
  void setTitleColor(const QColor &color);
  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor &color);

  const LayerStyle &layerStyle() const { return layer_; }
  void setLayerStyle(const LayerStyle &style);
  void setBorderColor(const QColor &color);
  void setBorderWidth(qreal width);

  bool showsTouchWhenHighlighted() const { return glows_; }
  void setShowsTouchWhenHighlighted(bool glows) { glows_ = glows; }

  // A label inside the button along its bottom edge (the look captions);
  // made on first use.
  Label *caption();
  Label *existingCaption() const { return caption_; }

  // The title's font after shrinking to the button's width.
  QFont fittedTitleFont() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  int tag_;
  Image image_;
  ScaledImageCache scaled_;
  ImageView::ContentMode mode_ = ImageView::ContentMode::ScaleToFill;
  QColor titleColor_ = Qt::white;
  QColor background_ = Qt::transparent;
  LayerStyle layer_;
  bool glows_ = false;
  Label *caption_ = nullptr;
};

} // namespace parvello
