/*
 * makeEditor builds the editor from the screen registry and gives it the photo with isFirst set.
 * present wraps it with an optional wait overlay and an alert on failure. pickAndEdit and
 * cropAndEdit pass PhotoImportFlow's cropped result to present through editOver. A picked draft
 * goes to DraftRecovery::reopen.
 */
#include "app/EditorHandOff.h"

#include "app/DraftRecovery.h"
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "editor/ProgressOverlay.h"
#include "uikit/AlertView.h"
#include "uikit/PhotoImportFlow.h"
#include "uikit/ScreenRegistry.h"
#include "uikit/ViewController.h"

#include <QCoreApplication>
#include <QPointer>

namespace parvello {

ViewController *EditorHandOff::makeEditor(const Image &photo) {
  // A null photo never gets an editor screen.
  if (photo.isNull())
    return nullptr;
  ViewController *screen = ScreenRegistry::instantiate(QStringLiteral("PhotoFrameView"));
  // The registry may return null or another type; both give nullptr, and a stray screen is
  // deleted.
  auto *editor = dynamic_cast<PhotoFrameView *>(screen);
  if (!editor) {
    delete screen;
    return nullptr;
  }
  editor->document().setSelectedImage(photo);
  editor->setIsFirst(true);
  return editor;
}

bool EditorHandOff::present(ViewController *presenter, const Image &photo) {
  if (!presenter)
    return false;
  // Setting the editor up on a large photo takes a moment: the overlay is
  // drawn first and stays until the editor has slid in.
  QPointer<ProgressOverlay> overlay;
  // Width times height is taken in 64 bits. For example, 4000 x 4000 = 16,000,000 reaches the
  // limit and shows the overlay; 3000 x 4000 = 12,000,000 does not.
  if (qint64(photo.sizePx().width()) * photo.sizePx().height() >= kLargePhotoPixels) {
    overlay = ProgressOverlay::of(presenter);
    overlay->showStatus(QCoreApplication::translate("EditorHandOff", "Please wait"));
    // Painted at once, because the editor set-up below runs before control returns to the event
    // loop.
    overlay->repaint();
  }
  // Holds a QPointer, so it does nothing when no overlay was made or the overlay is gone. It runs
  // on failure, or once the presentation completes.
  const auto done = [overlay] {
    if (overlay)
      overlay->dismiss();
  };
  ViewController *editor = makeEditor(photo);
  if (!editor) {
    done();
    showAlert(presenter, QCoreApplication::translate("EditorHandOff", "Can't Edit"),
              QCoreApplication::translate("EditorHandOff", "The editor could not be opened."),
              {QCoreApplication::translate("EditorHandOff", "OK")});
    return false;
  }
  presenter->presentViewController(editor, true, done);
  return true;
}

namespace {
PhotoImportFlow::Cropped editOver(ViewController *presenter) {
  // If the presenter is destroyed before cropping ends, the cropped photo is dropped instead of
  // presented over a dead screen.
  QPointer<ViewController> host(presenter);
  return [host](const Image &cropped) {
    if (host)
      EditorHandOff::present(host, cropped);
  };
}
} // namespace

bool EditorHandOff::pickAndEdit(ViewController *presenter) {
  QPointer<ViewController> host(presenter);
  return PhotoImportFlow::pickAndCrop(presenter, {}, editOver(presenter),
                                      [host](const QString &folder) {
                                        if (host)
                                          DraftRecovery::reopen(host, folder);
                                      });
}

bool EditorHandOff::cropAndEdit(ViewController *presenter, const Image &photo) {
  return PhotoImportFlow::crop(presenter, photo, editOver(presenter));
}

} // namespace parvello
