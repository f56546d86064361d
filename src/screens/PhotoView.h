#pragma once

#include "platform/Image.h"

#include <QWidget>

namespace parvello {

// Shows one Image with an image view's content modes. Drawn from the full
// pixels with smooth scaling, so a 3x picture stays sharp on a dense display.
class PhotoView : public QWidget {
  Q_OBJECT
public:
  enum ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill };

  explicit PhotoView(QWidget *parent = nullptr, ContentMode mode = ScaleToFill);

  void setImage(const Image &image);
  const Image &image() const { return image_; }
  void setContentMode(ContentMode mode);
  ContentMode contentMode() const { return mode_; }
  // Where the picture lands inside the view, in the view's coordinates.
  QRectF imageRect() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Image image_;
  ContentMode mode_;
};

} // namespace parvello
