#pragma once

#include <QList>
#include <QObject>

namespace parvello {

class EditorCanvas;
class StickerContainer;

// Every sticker container on the canvas, picture and text, in placing
// order; the text stickers among them; and the one selected. Only the
// selected container shows its handles. Sticker numbers are shared by
// picture and text stickers and never reused. A closed sticker leaves the
// lists and the selection at once and is deleted.
class StickerRegistry : public QObject {
  Q_OBJECT
public:
  enum class Kind { Picture, Text };

  StickerRegistry(EditorCanvas &canvas, QObject *parent);

  const QList<StickerContainer *> &allStickerView() const { return allStickerView_; }
  const QList<StickerContainer *> &allTxtStickerView() const { return allTxtStickerView_; }
  StickerContainer *selectedStickerView() const { return _selectedStickerView; }
  // The number the next sticker gets (its tag and its content's tag).
  int count() const { return count_; }
  bool isText(const StickerContainer *container) const;

  // Puts a new container on top of the canvas with hidden handles and the
  // next number, selects it, lists it and counts it.
  void place(StickerContainer *container, Kind kind);
  // Makes `container` (or nothing) the one sticker showing its handles and
  // lifts it to the front.
  void selectSticker(StickerContainer *container);
  // Restacks every sticker above the canvas's other layers, in placing order.
  void bringStickersToFront();

Q_SIGNALS:
  // A sticker was tapped or finished moving and is now selected.
  void stickerActivated(StickerContainer *container);
  // A text sticker was tapped twice.
  void textStickerDoubleTapped(StickerContainer *container);

private:
  void remove(StickerContainer *container);

  EditorCanvas &canvas_;
  QList<StickerContainer *> allStickerView_;
  QList<StickerContainer *> allTxtStickerView_;
  StickerContainer *_selectedStickerView = nullptr;
  int count_ = 1;
};

} // namespace parvello
