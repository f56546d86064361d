// Taking a photo: a still at the camera's highest resolution through the look
// and the smoothing, the frame or sparkle picture the preview shows laid over
// it at that size, then the preview-and-save screen.
#include "camera/CameraViewController.h"

#include "camera/CameraControls.h"
#include "camera/CaptureButton.h"
#include "camera/CaptureCompositor.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "services/DeviceProfile.h"
#include "uikit/ImageView.h"
#include "uikit/ScreenHandOff.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace parvello {

void CameraViewController::captureBtnAction() {
  StillCamera *camera = session_.camera();
  if (!camera || !camera->isCapturing()) {
    showMessage(tr("No camera to take a photo with — open a photo with Gallery"));
    return;
  }
  CaptureButton *shutter = controls_->captureBtn();
  if (!shutter->isEnabled())
    return; // a photo is being taken
  // The photo carries exactly the overlay the user sees at the tap.
  const Image overlay = frameImgView_->image();
  shutter->setEnabled(false);
  QPointer<CameraViewController> self(this);
  camera->capturePhotoProcessedUpToFilter(
      session_.smoothingFilter().get(), [self, overlay](const Image &photo, const QString &error) {
        if (!self)
          return;
        if (photo.isNull()) {
          self->controls_->captureBtn()->setEnabled(true);
          self->showMessage(tr("The photo could not be taken. %1").arg(error));
          return;
        }
        // Laid over at the photo's full size, off the main thread so the
        // preview keeps moving.
        const Image atScreenScale(photo.qimage(), DeviceProfile::current().scale);
        QThreadPool::globalInstance()->start([self, atScreenScale, overlay] {
          const Image result = CaptureCompositor::compose(atScreenScale, overlay);
          // Back on the main thread, where the screen can be checked.
          QMetaObject::invokeMethod(
              QCoreApplication::instance(),
              [self, result] {
                if (!self)
                  return;
                self->controls_->captureBtn()->setEnabled(true);
                ScreenHandOff::open(QStringLiteral("SaveViewController"), self, result);
              },
              Qt::QueuedConnection);
        });
      });
}

} // namespace parvello
