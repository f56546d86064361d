#pragma once

#include "editor/EditorTool.h"
#include "pixels/Image.h"

namespace parvello {

class EditorDocument;
class ViewController;

// GALLERY: another photo from the library becomes the document's photo. The
// picker opens over the editor; the picked photo, at its own resolution, is
// cropped to 3 : 4 in the cropper and replaces the photo with an entry in
// the history, keeping every pixel the crop kept. Cancelling the picker or
// the cropper changes nothing.
class GalleryTool : public EditorTool {
  Q_OBJECT
public:
  GalleryTool(EditorDocument &document, ViewController &screen);

  void open() override;

private:
  EditorDocument &document_;
  ViewController &screen_;
};

} // namespace parvello
