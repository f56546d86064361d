#pragma once

#include "pixels/Image.h"
#include "uikit/ImageView.h"

namespace parvello {

// An image view that carries a picture and its mask for whoever uses it:
// four slots, empty on creation however the view is made. Setting them
// changes nothing on screen.
class MaskImageView : public ImageView {
  Q_OBJECT
public:
  explicit MaskImageView(QWidget *parent = nullptr);
  explicit MaskImageView(const Image &image, QWidget *parent = nullptr);

  Image originalImage;
  Image maskImage;
  Image original;
  Image maskImg;
};

} // namespace parvello
