#pragma once

#include "editor/EditorTool.h"
#include "pixels/Image.h"

namespace parvello {

class EditorDocument;
class ViewController;

// GALLERY: another photo from the library becomes the document's photo. The
// picker opens over the editor; the picked photo is scaled to twice the
// screen's width at one pixel per point (so every later whole-photo step
// works on a picture of bounded size), cropped to 3 : 4 in the cropper, and
// replaces the photo with an entry in the history. Cancelling the picker or
// the cropper changes nothing.
class GalleryTool : public EditorTool {
  Q_OBJECT
public:
  GalleryTool(EditorDocument &document, ViewController &screen);

  void open() override;

  // `photo` at a width of twice `screenWidthPt` pixels, its height by the
  // same factor, at scale 1.
  static Image scaledForCropper(const Image &photo, int screenWidthPt);

private:
  EditorDocument &document_;
  ViewController &screen_;
};

} // namespace parvello
