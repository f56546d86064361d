/*
 * Shows the picture in a crop view over a black background, with Cancel, Done and rotate buttons
 * in a bottom toolbar and a centred message for a picture that cannot be cropped. The crop view's
 * boxChanged signal drives the enabled state of Done and the message's visibility. Done, or Return
 * or Enter, asks the crop view for its cropped image and emits didCropToImage only when it is not
 * null. Cancel, or Esc, only emits didCancel. The image is handed to the crop view in viewDidLoad,
 * after the first layout.
 */
#include "uikit/ImageCropper.h"

#include "services/DeviceProfile.h"
#include "uikit/CropView.h"
#include "uikit/IconButton.h"
#include "uikit/PhoneStyle.h"
#include "uikit/TextButton.h"

#include <QLabel>

namespace parvello {

ImageCropper::ImageCropper(const Image &image, QWidget *parent)
    : ViewController(parent), image_(image) {
  // The black Window colour is the background seen around the fitted picture.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  setPalette(colours);

  cropView = new CropView(this);
  cancelButton = new TextButton(tr("Cancel"), false, this);
  doneButton = new TextButton(tr("Done"), true, this);
  rotateButton = new IconButton(LineIcon::RotateLeft, QString(), this);
  rotateButton->setToolTip(tr("Rotate left"));
  connect(cancelButton, &QPushButton::clicked, this, &ImageCropper::cancel);
  connect(doneButton, &QPushButton::clicked, this, &ImageCropper::done);
  // Rotation goes straight to the crop view; the cropper keeps no rotation state of its own.
  connect(rotateButton, &QAbstractButton::clicked, cropView, &CropView::rotateLeft);
  // The message starts hidden; boxChanged shows it whenever the crop box is not valid.
  messageLabel = new QLabel(CropBox::kTooSmallMessage, this);
  messageLabel->setObjectName(QStringLiteral("cropperMessage"));
  messageLabel->setAlignment(Qt::AlignCenter);
  messageLabel->setWordWrap(true);
  messageLabel->setFont(phone::font(15));
  messageLabel->setStyleSheet(phone::labelSheet(phone::text()));
  messageLabel->hide();
  // Connected only after doneButton and messageLabel exist, because boxChanged uses both.
  connect(cropView, &CropView::boxChanged, this, &ImageCropper::boxChanged);
  // Key commands call done() and cancel() directly, so they ignore the Done button's enabled
  // state; done()'s null check is what keeps an empty result from being emitted.
  addKeyCommand(QKeySequence(Qt::Key_Escape), [this] { cancel(); });
  addKeyCommand(QKeySequence(Qt::Key_Return), [this] { done(); });
  addKeyCommand(QKeySequence(Qt::Key_Enter), [this] { done(); });
}

void ImageCropper::boxChanged() {
  // One test drives both controls, so Done is enabled exactly when the message is hidden.
  const bool croppable = cropView->box().isValid();
  doneButton->setEnabled(croppable);
  messageLabel->setVisible(!croppable);
}

void ImageCropper::setRatio(const QSize &ratio) {
  cropView->setRatio(ratio);
}

void ImageCropper::viewDidLoad() {
  // Layout runs before setImage, so the crop view already has its final geometry when it receives
  // the picture.
  layoutViews();
  cropView->setImage(image_);
}

void ImageCropper::resizeEvent(QResizeEvent *event) {
  ViewController::resizeEvent(event);
  layoutViews();
}

void ImageCropper::layoutViews() {
  const DeviceProfile &device = DeviceProfile::current();
  const int w = width();
  // The toolbar sits above the bottom safe area: a height of 800 with a safe bottom of 34 gives
  // 800 - 34 - 56 = 710.
  const int toolbarTop = height() - device.safeBottomPt() - kToolbarHeight;
  cropView->setGeometry(0, device.safeTopPt(), w, toolbarTop - device.safeTopPt());
  cancelButton->setGeometry(8, toolbarTop, 88, kToolbarHeight);
  // Done mirrors Cancel: 96 is the 8-point margin plus the 88-point width.
  doneButton->setGeometry(w - 96, toolbarTop, 88, kToolbarHeight);
  // A 56-wide button centred on the width.
  rotateButton->setGeometry(w / 2 - 28, toolbarTop, 56, kToolbarHeight);
  // The message covers the crop view, inset 32 points on each side, and raise keeps it above the
  // crop view.
  messageLabel->setGeometry(cropView->geometry().adjusted(32, 0, -32, 0));
  messageLabel->raise();
}

void ImageCropper::done() {
  const Image cropped = cropView->croppedImage();
  // A null crop emits nothing, and the cropper stays on screen.
  if (cropped.isNull())
    return;
  Q_EMIT didCropToImage(cropped);
}

void ImageCropper::cancel() {
  Q_EMIT didCancel();
}

} // namespace parvello
