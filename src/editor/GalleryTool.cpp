/*
 * Opens the picker-and-crop flow over the screen and replaces the document's photo with the
 * cropped result.
 */
#include "editor/GalleryTool.h"

#include "editor/EditorDocument.h"
#include "uikit/PhotoImportFlow.h"
#include "uikit/ViewController.h"

#include <QPointer>

namespace parvello {

GalleryTool::GalleryTool(EditorDocument &document, ViewController &screen)
    : EditorTool(&screen), document_(document), screen_(screen) {}

void GalleryTool::open() {
  // The QPointer turns null if the document is destroyed before the callback runs, which then does
  // nothing.
  QPointer<EditorDocument> document(&document_);
  PhotoImportFlow::pickAndCrop(&screen_, {}, [document](const Image &cropped) {
    if (document)
      document->replaceDocumentPhoto(cropped);
  });
}

} // namespace parvello
