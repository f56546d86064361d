#pragma once

#include "editor/HistoryImage.h"
#include "editor/HistoryStore.h"
#include "pixels/Image.h"

#include <QList>
#include <QObject>
#include <QSize>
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
// shown by successive undos. Undo and redo make the image they show the
// committed one, so the next edit starts from what the user sees. The
// history keeps every state; past its memory budget the older ones wait in
// files (HistoryStore).
//
// The photo keeps its own resolution. Interactive previews render from a
// proxy of currentImg at the canvas's pixel size, so they cost the same for
// any photo; a tool's Done renders once at full resolution.
class EditorDocument : public QObject {
  Q_OBJECT
public:
  explicit EditorDocument(QObject *parent = nullptr);

  // The photo handed over by the presenter (set before the editor loads).
  const Image &selectedImage() const { return selectedImage_; }
  void setSelectedImage(const Image &photo) { selectedImage_ = photo; }
  // The committed working image, base of every preview.
  const Image &currentImg() const { return currentImg_; }
  void setCurrentImg(const Image &image);
  // The latest uncommitted tool result (or the image undo/redo showed).
  const Image &backUpImg() const { return backUpImg_; }
  // The person cut out of the committed photo, kept once computed and
  // dropped whenever the committed photo changes.
  const std::optional<Image> &autoBgImg() const { return autoBgImg_; }
  void setAutoBgImg(const std::optional<Image> &cutOut) { autoBgImg_ = cutOut; }

  const QList<HistoryImage> &Doneundoarray() const { return Doneundoarray_; }
  const QList<HistoryImage> &Doneredoarray() const { return Doneredoarray_; }
  const QList<HistoryImage> &Doneredolastimage() const { return Doneredolastimage_; }
  HistoryStore &historyStore() { return history_; }

  // The pixel size previews are rendered at (the canvas's); empty renders
  // previews from currentImg itself.
  void setPreviewSizePx(const QSize &sizePx);
  // currentImg scaled down (same size in points, fewer pixels) so that it
  // just covers the preview size; currentImg itself when it is no larger.
  Image previewBase() const;
  // The preview base is currentImg itself: a preview is the full result.
  bool previewIsFullResolution() const;

  // Starts editing selectedImage: it becomes currentImg and is shown. The
  // history is not touched (the editor records the first state itself).
  void openSelectedImage();
  // Makes another photo the subject: selected, current and shown; the
  // cut-out is dropped and the photo enters the history. Frames, stickers
  // and the redo list are not the document's and stay.
  void replaceDocumentPhoto(const Image &photo);

  // Appends `image` to Doneundoarray and snapshots it into Doneredolastimage.
  void recordHistory(const Image &image);
  // currentImg = backUpImg, recorded in the history. An empty backUpImg is
  // never committed: then nothing changes and the result is false.
  bool commitWorkingImage();
  // Makes `result` the shown backUpImg and commits it.
  bool commit(const Image &result);
  // Steps back or forward; the image now shown, or nothing when the list
  // concerned is empty (then nothing changes).
  std::optional<Image> undo();
  std::optional<Image> redo();
  // Empties all three history lists.
  void clearHistory();
  // Takes a history kept elsewhere (a draft): the three lists and the
  // committed image, which is shown.
  void restoreHistory(const QList<HistoryImage> &undo, const QList<HistoryImage> &redo,
                      const QList<HistoryImage> &snapshot, const Image &current);

  // A tool's uncommitted result: kept in backUpImg and shown.
  void showPreview(const Image &preview);
  // Shows an image on the photo layer without changing any working image.
  void showImage(const Image &image);

Q_SIGNALS:
  // The image the photo layer should show now.
  void shownImageChanged(const Image &image);
  // A commit, an undo or a redo changed the history.
  void historyChanged();

private:
  // The image undo or redo shows becomes current and pending alike.
  void showHistoryState(const Image &state);

  Image selectedImage_;
  Image currentImg_;
  Image backUpImg_;
  std::optional<Image> autoBgImg_;
  QSize previewSizePx_;
  mutable Image proxy_; // previewBase() of currentImg_, made on first use
  // Declared before the lists so the states go before their folder.
  HistoryStore history_;
  QList<HistoryImage> Doneundoarray_;
  QList<HistoryImage> Doneredoarray_;
  QList<HistoryImage> Doneredolastimage_;
};

} // namespace parvello
