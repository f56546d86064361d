/*
 * Fills the two lookups that screens are reached through. ScreenRegistry maps an identifier to a
 * factory that makes a fresh screen. ScreenHandOff maps an identifier to an opener that takes a
 * presenting screen and a photo. Until registerAll runs, lookups by these names find nothing
 * registered here.
 */
#include "app/ScreenCatalogue.h"

#include "app/EditorHandOff.h"
#include "editor/PhotoFrameView.h"
#include "screens/SaveViewController.h"
#include "screens/ShareViewController.h"
#include "uikit/ScreenHandOff.h"
#include "uikit/ScreenRegistry.h"

namespace parvello {

void ScreenCatalogue::registerAll() {
  PhotoFrameView::registerScreen();
  ScreenRegistry::registerScreen(QStringLiteral("SaveViewController"),
                                 [] { return new SaveViewController; });
  ScreenRegistry::registerScreen(QStringLiteral("ShareViewController"),
                                 [] { return new ShareViewController; });
  ScreenHandOff::setOpener(QStringLiteral("PhotoFrameView"), EditorHandOff::present);
  // A capture's preview appears at once, without a slide.
  ScreenHandOff::setOpener(QStringLiteral("SaveViewController"),
                           [](ViewController *presenter, const Image &photo) {
                             // An opener returns false and presents nothing when there is no
                             // presenter or the photo is null; it returns true once the screen is
                             // shown.
                             if (!presenter || photo.isNull())
                               return false;
                             auto *save = new SaveViewController;
                             save->selectedImg = photo;
                             presenter->presentViewController(save, false);
                             return true;
                           });
  // The library and outside photos reach the editor through the cropper.
  ScreenHandOff::setOpener(QStringLiteral("PhotoPicker"),
                           [](ViewController *presenter, const Image &) {
                             // The photo argument is ignored, because the picker lets the user
                             // choose one.
                             return EditorHandOff::pickAndEdit(presenter);
                           });
  ScreenHandOff::setOpener(QStringLiteral("ImageCropper"), EditorHandOff::cropAndEdit);
  ScreenHandOff::setOpener(QStringLiteral("ShareViewController"),
                           [](ViewController *presenter, const Image &picture) {
                             if (!presenter || picture.isNull())
                               return false;
                             auto *share = new ShareViewController;
                             share->finalImage = picture;
                             // Unlike the save preview, the share screen is presented with
                             // animation.
                             presenter->presentViewController(share, true);
                             return true;
                           });
}

} // namespace parvello
