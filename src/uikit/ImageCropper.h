#pragma once

#include "pixels/Image.h"
#include "uikit/ViewController.h"

class QLabel;
class QPushButton;

namespace parvello {

class CropView;
class IconButton;

// The cropper: a full-window screen with the picture fitted, a crop box of one
// fixed ratio (width ÷ height, 0.75 unless set otherwise), a button that turns
// the picture a quarter to the left, Cancel and Done. Done reports exactly the
// boxed region at the picture's full resolution; Enter is Done and Esc is
// Cancel. A picture too small for one box of the ratio says so, and Done
// stays off. The screen that presented it dismisses it.
class ImageCropper : public ViewController {
  Q_OBJECT
public:
  explicit ImageCropper(const Image &image, QWidget *parent = nullptr);

  // The fixed ratio as whole numbers, width : height (3 : 4 for 0.75).
  void setRatio(const QSize &ratio);

  CropView *cropView = nullptr;
  QPushButton *cancelButton = nullptr;
  QPushButton *doneButton = nullptr;
  IconButton *rotateButton = nullptr;
  // Why the picture cannot be cropped, over it; hidden when it can.
  QLabel *messageLabel = nullptr;

  void viewDidLoad() override;

  void done();
  void cancel();

  static constexpr int kToolbarHeight = 56;

Q_SIGNALS:
  void didCropToImage(const Image &cropped);
  void didCancel();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void layoutViews();
  void boxChanged();

  Image image_;
};

} // namespace parvello
