// Taking a photo: the newest frame through the look and the smoothing, the
// frame or sparkle picture the preview shows laid over it, then the
// preview-and-save screen.
#include "camera/CameraViewController.h"

#include "camera/CameraControls.h"
#include "camera/CaptureButton.h"
#include "camera/CaptureCompositor.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "services/DeviceProfile.h"
#include "uikit/ImageView.h"
#include "uikit/ScreenHandOff.h"

namespace parvello {

void CameraViewController::captureBtnAction() {
  StillCamera *camera = session_.camera();
  if (!camera || !camera->isCapturing()) {
    showMessage(tr("No camera to take a photo with — open a photo with Gallery"));
    return;
  }
  // The photo carries exactly the overlay the user sees at the tap.
  const Image overlay = frameImgView_->image();
  CaptureButton *shutter = controls_->captureBtn();
  shutter->setEnabled(false);
  camera->capturePhotoProcessedUpToFilter(
      session_.smoothingFilter().get(),
      [this, overlay, shutter](const Image &photo, const QString &error) {
        shutter->setEnabled(true);
        if (photo.isNull()) {
          showMessage(tr("The photo could not be taken. %1").arg(error));
          return;
        }
        const Image result =
            CaptureCompositor::compose(photo, overlay, DeviceProfile::current().scale);
        ScreenHandOff::open(QStringLiteral("SaveViewController"), this, result);
      });
}

} // namespace parvello
