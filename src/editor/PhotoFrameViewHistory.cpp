// Undo and redo of the working photo. Only whole committed images take part;
// frames, the background picture and stickers are separate layers and stay as
// they are. Neither undo nor redo changes currentImg: the next preview is
// computed from the last committed image.
#include "editor/CanvasImageView.h"
#include "editor/PhotoFrameView.h"

namespace parvello {

void PhotoFrameView::recordHistory(const Image &image) {
  Doneundoarray.append(image);
  // Images are implicitly shared: the snapshot costs no pixels.
  Doneredolastimage = Doneundoarray;
}

void PhotoFrameView::commitWorkingImage() {
  currentImg = backUpImg;
  recordHistory(currentImg);
}

void PhotoFrameView::undoBtn(QObject *) {
  const qsizetype n = Doneundoarray.size();
  if (n == 0)
    return;
  const Image shown = n >= 2 ? Doneundoarray.at(n - 2) : selectedImage;
  rearImageView->setImage(shown);
  backUpImg = shown;
  Doneredoarray.append(shown);
  Doneundoarray.removeLast();
}

void PhotoFrameView::redoBtn(QObject *) {
  const qsizetype m = Doneredoarray.size();
  if (m == 0)
    return;
  // With one entry left the newest commit is shown, which the undos never
  // recorded in Doneredoarray.
  const Image shown =
      m >= 2 ? Doneredoarray.at(m - 2) : Doneredolastimage.value(Doneredolastimage.size() - 1);
  rearImageView->setImage(shown);
  backUpImg = shown;
  Doneundoarray.append(shown);
  Doneredoarray.removeLast();
}

} // namespace parvello
