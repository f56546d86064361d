#include "editor/EditorDocument.h"

namespace parvello {

EditorDocument::EditorDocument(QObject *parent) : QObject(parent) {}

void EditorDocument::openSelectedImage() {
  currentImg_ = selectedImage_;
  showImage(selectedImage_);
}

void EditorDocument::replaceDocumentPhoto(const Image &photo) {
  selectedImage_ = photo;
  currentImg_ = photo;
  autoBgImg_.reset();
  showImage(photo);
  recordHistory(photo);
}

void EditorDocument::recordHistory(const Image &image) {
  Doneundoarray_.append(image);
  // Images are implicitly shared: the snapshot costs no pixels.
  Doneredolastimage_ = Doneundoarray_;
}

void EditorDocument::commitWorkingImage() {
  currentImg_ = backUpImg_;
  recordHistory(currentImg_);
}

std::optional<Image> EditorDocument::undo() {
  const qsizetype n = Doneundoarray_.size();
  if (n == 0)
    return std::nullopt;
  // With one state left the photo handed over is shown.
  const Image shown = n >= 2 ? Doneundoarray_.at(n - 2) : selectedImage_;
  Doneredoarray_.append(shown);
  Doneundoarray_.removeLast();
  showPreview(shown);
  return shown;
}

std::optional<Image> EditorDocument::redo() {
  const qsizetype m = Doneredoarray_.size();
  if (m == 0)
    return std::nullopt;
  // With one entry left the newest commit is shown, which the undos never
  // recorded in Doneredoarray.
  const Image shown =
      m >= 2 ? Doneredoarray_.at(m - 2) : Doneredolastimage_.value(Doneredolastimage_.size() - 1);
  Doneundoarray_.append(shown);
  Doneredoarray_.removeLast();
  showPreview(shown);
  return shown;
}

void EditorDocument::clearHistory() {
  Doneundoarray_.clear();
  Doneredoarray_.clear();
  Doneredolastimage_.clear();
}

void EditorDocument::showPreview(const Image &preview) {
  backUpImg_ = preview;
  showImage(preview);
}

void EditorDocument::showImage(const Image &image) {
  Q_EMIT shownImageChanged(image);
}

} // namespace parvello
