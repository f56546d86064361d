#pragma once

#include "pixels/Image.h"

#include <QList>
#include <QObject>
#include <optional>

namespace parvello {

// The editor's document without any widget: the photo it was opened on, the
// working images the photo tools produce and the undo and redo history of
// committed images. Whatever shows the working photo listens to
// shownImageChanged; the document itself never draws.
//
// History: Doneundoarray holds the committed states, oldest first;
// Doneredolastimage is a copy of it taken at every commit (so its last entry
// is the newest commit even after undos); Doneredoarray holds the images
// shown by successive undos. Undo and redo never change currentImg: the next
// preview is computed from the last committed image.
class EditorDocument : public QObject {
  Q_OBJECT
public:
  explicit EditorDocument(QObject *parent = nullptr);

  // The photo handed over by the presenter (set before the editor loads).
  const Image &selectedImage() const { return selectedImage_; }
  void setSelectedImage(const Image &photo) { selectedImage_ = photo; }
  // The committed working image, base of every preview.
  const Image &currentImg() const { return currentImg_; }
  void setCurrentImg(const Image &image) { currentImg_ = image; }
  // The latest uncommitted tool result (or the image undo/redo showed).
  const Image &backUpImg() const { return backUpImg_; }
  // The person cut out of selectedImage, kept once computed.
  const std::optional<Image> &autoBgImg() const { return autoBgImg_; }
  void setAutoBgImg(const std::optional<Image> &cutOut) { autoBgImg_ = cutOut; }

  const QList<Image> &Doneundoarray() const { return Doneundoarray_; }
  const QList<Image> &Doneredoarray() const { return Doneredoarray_; }
  const QList<Image> &Doneredolastimage() const { return Doneredolastimage_; }

  // Starts editing selectedImage: it becomes currentImg and is shown. The
  // history is not touched (the editor records the first state itself).
  void openSelectedImage();
  // Makes another photo the subject: selected, current and shown; the
  // cut-out is dropped and the photo enters the history. Frames, stickers
  // and the redo list are not the document's and stay.
  void replaceDocumentPhoto(const Image &photo);

  // Appends `image` to Doneundoarray and snapshots it into Doneredolastimage.
  void recordHistory(const Image &image);
  // currentImg = backUpImg, recorded in the history.
  void commitWorkingImage();
  // Steps back or forward; the image now shown, or nothing when the list
  // concerned is empty (then nothing changes).
  std::optional<Image> undo();
  std::optional<Image> redo();
  // Empties all three history lists.
  void clearHistory();

  // A tool's uncommitted result: kept in backUpImg and shown.
  void showPreview(const Image &preview);
  // Shows an image on the photo layer without changing any working image.
  void showImage(const Image &image);

Q_SIGNALS:
  // The image the photo layer should show now.
  void shownImageChanged(const Image &image);

private:
  Image selectedImage_;
  Image currentImg_;
  Image backUpImg_;
  std::optional<Image> autoBgImg_;
  QList<Image> Doneundoarray_;
  QList<Image> Doneredoarray_;
  QList<Image> Doneredolastimage_;
};

} // namespace parvello
