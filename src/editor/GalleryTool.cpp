#include "editor/GalleryTool.h"

#include "editor/EditorDocument.h"
#include "uikit/PhotoImportFlow.h"
#include "uikit/ViewController.h"

#include <QPointer>

namespace parvello {

GalleryTool::GalleryTool(EditorDocument &document, ViewController &screen)
    : EditorTool(&screen), document_(document), screen_(screen) {}

void GalleryTool::open() {
  const int screenWidth = screen_.width();
  QPointer<EditorDocument> document(&document_);
  PhotoImportFlow::pickAndCrop(
      &screen_, [screenWidth](const Image &photo) { return scaledForCropper(photo, screenWidth); },
      [document](const Image &cropped) {
        if (document)
          document->replaceDocumentPhoto(cropped);
      });
}

Image GalleryTool::scaledForCropper(const Image &photo, int screenWidthPt) {
  if (photo.isNull() || screenWidthPt <= 0)
    return {};
  const QSize source = photo.sizePx();
  const int width = 2 * screenWidthPt;
  const int height = qMax(1, qRound(source.height() * qreal(width) / source.width()));
  return Image(
      photo.qimage().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 1.0);
}

} // namespace parvello
