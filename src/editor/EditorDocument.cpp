/*
 * Keeps the editor's committed photo, a cached downscaled preview copy of it, a cached cut-out and
 * an undo/redo history of HistoryImage states. Edits show pictures through shownImageChanged;
 * showPreview also stores the picture as the backup, which commit turns into the current photo
 * with a new history entry. Changing the current photo or the preview size drops the proxy, and
 * each commit, history move or replacement also drops autoBgImg_. Undo and redo move states
 * between two lists, and a snapshot of the undo list supplies the newest commit.
 */
#include "editor/EditorDocument.h"

#include <algorithm>

namespace parvello {

EditorDocument::EditorDocument(QObject *parent) : QObject(parent) {}

void EditorDocument::setCurrentImg(const Image &image) {
  currentImg_ = image;
  // Clearing the proxy makes previewBase rebuild it from the new photo on its next call.
  proxy_ = Image();
}

void EditorDocument::setPreviewSizePx(const QSize &sizePx) {
  previewSizePx_ = sizePx;
  proxy_ = Image();
}

Image EditorDocument::previewBase() const {
  if (previewIsFullResolution())
    return currentImg_;
  if (proxy_.isNull()) {
    const QSize full = currentImg_.sizePx();
    // Cover the preview size, keeping the photo's proportions.
    const qreal factor = std::max(qreal(previewSizePx_.width()) / full.width(),
                                  qreal(previewSizePx_.height()) / full.height());
    const QSize sizePx(std::max(1, qRound(full.width() * factor)),
                       std::max(1, qRound(full.height() * factor)));
    // The scale follows the width ratio so the proxy keeps the photo's size in points: scale 1 at
    // 4000 px becomes 1 × 1333 / 4000 ≈ 0.333.
    proxy_ =
        Image(currentImg_.qimage().scaled(sizePx, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
              currentImg_.scale() * sizePx.width() / full.width());
  }
  return proxy_;
}

bool EditorDocument::previewIsFullResolution() const {
  const QSize full = currentImg_.sizePx();
  // The full photo is used when no preview size is set, when there is no photo, or when either
  // side is already no larger than the preview's.
  return previewSizePx_.isEmpty() || currentImg_.isNull() ||
         (full.width() <= previewSizePx_.width() || full.height() <= previewSizePx_.height());
}

void EditorDocument::openSelectedImage() {
  setCurrentImg(selectedImage_);
  showImage(selectedImage_);
}

void EditorDocument::replaceDocumentPhoto(const Image &photo) {
  selectedImage_ = photo;
  setCurrentImg(photo);
  autoBgImg_.reset();
  showImage(photo);
  recordHistory(photo);
}

void EditorDocument::recordHistory(const Image &image) {
  // The snapshot is replaced by a copy of the whole undo list after each record; redo takes its
  // last entry as the newest commit.
  Doneundoarray_.append(history_.record(image));
  // The snapshot shares the states, not their pixels.
  Doneredolastimage_ = Doneundoarray_;
  Q_EMIT historyChanged();
}

bool EditorDocument::commitWorkingImage() {
  // Returns false, with history unchanged, when no preview has been shown since the document was
  // made.
  if (backUpImg_.isNull())
    return false;
  setCurrentImg(backUpImg_);
  autoBgImg_.reset();
  recordHistory(currentImg_);
  return true;
}

bool EditorDocument::commit(const Image &result) {
  if (result.isNull())
    return false;
  // Showing the result first makes it the backup that commitWorkingImage promotes.
  showPreview(result);
  return commitWorkingImage();
}

std::optional<Image> EditorDocument::undo() {
  const qsizetype n = Doneundoarray_.size();
  if (n == 0)
    return std::nullopt;
  // With one state left the photo handed over is shown.
  const HistoryImage shown = n >= 2 ? Doneundoarray_.at(n - 2) : history_.record(selectedImage_);
  Doneredoarray_.append(shown);
  Doneundoarray_.removeLast();
  const Image image = shown.image();
  showHistoryState(image);
  Q_EMIT historyChanged();
  return image;
}

std::optional<Image> EditorDocument::redo() {
  const qsizetype m = Doneredoarray_.size();
  if (m == 0)
    return std::nullopt;
  // With one entry left the newest commit is shown, which the undos never
  // recorded in Doneredoarray.
  const HistoryImage shown =
      m >= 2 ? Doneredoarray_.at(m - 2) : Doneredolastimage_.value(Doneredolastimage_.size() - 1);
  Doneundoarray_.append(shown);
  Doneredoarray_.removeLast();
  const Image image = shown.image();
  showHistoryState(image);
  Q_EMIT historyChanged();
  return image;
}

void EditorDocument::showHistoryState(const Image &state) {
  if (state.isNull())
    return; // a state that cannot be read back leaves the photo as it is
  setCurrentImg(state);
  autoBgImg_.reset();
  showPreview(state);
}

void EditorDocument::clearHistory() {
  Doneundoarray_.clear();
  Doneredoarray_.clear();
  Doneredolastimage_.clear();
}

void EditorDocument::restoreHistory(const QList<HistoryImage> &undo,
                                    const QList<HistoryImage> &redo,
                                    const QList<HistoryImage> &snapshot, const Image &current) {
  Doneundoarray_ = undo;
  Doneredoarray_ = redo;
  Doneredolastimage_ = snapshot;
  // The lists are taken as given; the current photo goes through showPreview, so it also becomes
  // the backup.
  setCurrentImg(current);
  autoBgImg_.reset();
  showPreview(current);
}

void EditorDocument::showPreview(const Image &preview) {
  backUpImg_ = preview;
  showImage(preview);
}

void EditorDocument::showImage(const Image &image) {
  // Only emits; the current photo and the backup stay as they are.
  Q_EMIT shownImageChanged(image);
}

} // namespace parvello
