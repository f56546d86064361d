/*
 * Chains the picker and the cropper as two presentations over the same screen. Each step starts
 * only in the completion of the previous screen's dismissal, because a presenter that still holds
 * a presented screen refuses to present another. The presenter is watched through a QPointer, so a
 * completion that runs after it is destroyed does nothing. Each connection uses the presented
 * screen as its context, so its handler ends with that screen.
 */
#include "uikit/PhotoImportFlow.h"

#include "uikit/ImageCropper.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/PhotoPicker.h"

#include <QPointer>

namespace parvello {

bool PhotoImportFlow::pickAndCrop(ViewController *presenter, Prepare prepare, Cropped cropped,
                                  DraftPicked draftPicked) {
  // Refused up front, because presenting over a screen that already presents one would not show.
  if (!presenter || presenter->presentedViewController())
    return false;
  auto *picker = new PhotoPicker;
  // The picker reads this in viewDidLoad to choose the album it opens on.
  picker->lastSelectedCollection = PhotoAlbums::lastSelectedCollection();
  if (draftPicked) {
    picker->addDraftsAlbum();
    QPointer<ViewController> host(presenter);
    QObject::connect(picker, &PhotoPicker::didPickDraft, picker,
                     [picker, host, draftPicked](const QString &folder) {
                       // A second pick during the dismiss animation would dismiss the picker twice
                       // and hand over twice.
                       if (picker->isBeingDismissed())
                         return;
                       picker->dismissViewControllerAnimated(true, [host, draftPicked, folder] {
                         if (host)
                           draftPicked(folder);
                       });
                     });
  }
  QObject::connect(picker, &PhotoPicker::collectionOpened, picker,
                   [](const QString &folder) { PhotoAlbums::setLastSelectedCollection(folder); });
  QObject::connect(picker, &PhotoPicker::didCancel, picker,
                   [picker] { picker->dismissViewControllerAnimated(true); });
  QPointer<ViewController> host(presenter);
  QObject::connect(picker, &PhotoPicker::didPickPhoto, picker,
                   [picker, host, prepare = std::move(prepare),
                    cropped = std::move(cropped)](const QString &, const Image &photo) {
                     if (picker->isBeingDismissed())
                       return;
                     // The cropper comes up once the picker has gone.
                     picker->dismissViewControllerAnimated(true, [host, prepare, cropped, photo] {
                       if (host)
                         crop(host, prepare ? prepare(photo) : photo, cropped);
                     });
                   });
  presenter->presentViewController(picker, true);
  return true;
}

bool PhotoImportFlow::crop(ViewController *presenter, const Image &photo, Cropped cropped) {
  if (!presenter || photo.isNull() || presenter->presentedViewController())
    return false;
  auto *cropper = new ImageCropper(photo);
  cropper->setRatio(QSize(kRatioWidth, kRatioHeight));
  QObject::connect(cropper, &ImageCropper::didCancel, cropper,
                   [cropper] { cropper->dismissViewControllerAnimated(true); });
  QObject::connect(cropper, &ImageCropper::didCropToImage, cropper,
                   [cropper, cropped = std::move(cropped)](const Image &result) {
                     // Same guard as the picker's, against a second crop while the cropper leaves.
                     if (cropper->isBeingDismissed())
                       return;
                     cropper->dismissViewControllerAnimated(true, [cropped, result] {
                       // cropped may be empty, and then the result is dropped.
                       if (cropped)
                         cropped(result);
                     });
                   });
  presenter->presentViewController(cropper, true);
  return true;
}

} // namespace parvello
