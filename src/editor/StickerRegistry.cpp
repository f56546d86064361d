/*
 * Keeps the canvas's sticker containers and the single selection. place dresses a new container
 * with its handle images, numbers it, adds it to the canvas and wires its gestures to selection,
 * activation, text double-taps and removal. remove unlists a container once it reports itself
 * closed. selectSticker is the one place where handles are shown or hidden, so the handles always
 * follow the selection.
 */
#include "editor/StickerRegistry.h"

#include "editor/EditorCanvas.h"
#include "editor/StickerContainer.h"
#include "services/Assets.h"
#include "services/Catalogues.h"

namespace parvello {

namespace {
constexpr qreal kHandleSize = 30;
}

StickerRegistry::StickerRegistry(EditorCanvas &canvas, QObject *parent)
    : QObject(parent), canvas_(canvas) {}

bool StickerRegistry::isText(const StickerContainer *container) const {
  return allTxtStickerView_.contains(container);
}

void StickerRegistry::place(StickerContainer *container, Kind kind) {
  container->setHandleImage(StickerContainer::Handle::Close,
                            Assets::image(Catalogues::kCloseHandle));
  container->setHandleImage(StickerContainer::Handle::Rotate,
                            Assets::image(Catalogues::kRotateHandle));
  container->setHandleImage(StickerContainer::Handle::Flip, Assets::image(Catalogues::kFlipHandle));
  container->showEditingHandles(false);
  // The tag is count_ before the increment at the end: with count_ at 1, the first sticker is
  // tagged 1 and count_ becomes 2, so a number is never reused even after removals.
  container->setTag(count_);
  canvas_.addSticker(container);

  // A tap and the end of a move both select the sticker and report it. A move's start only selects
  // it, so the handles follow the finger without an activation being reported.
  auto activate = [this](StickerContainer *sticker) {
    selectSticker(sticker);
    Q_EMIT stickerActivated(sticker);
  };
  connect(container, &StickerContainer::tapped, this, activate);
  connect(container, &StickerContainer::moveEnded, this, activate);
  connect(container, &StickerContainer::moveBegan, this,
          [this](StickerContainer *sticker) { selectSticker(sticker); });
  connect(container, &StickerContainer::closed, this, &StickerRegistry::remove);
  connect(container, &StickerContainer::doubleTapped, this, [this](StickerContainer *sticker) {
    if (isText(sticker))
      Q_EMIT textStickerDoubleTapped(sticker);
  });
  selectSticker(container);

  allStickerView_.append(container);
  if (kind == Kind::Text)
    allTxtStickerView_.append(container);
  ++count_;
}

void StickerRegistry::remove(StickerContainer *container) {
  if (container == _selectedStickerView)
    _selectedStickerView = nullptr;
  allStickerView_.removeOne(container);
  allTxtStickerView_.removeOne(container);
  // Deleted after the gesture that closed it has returned.
  container->deleteLater();
}

void StickerRegistry::selectSticker(StickerContainer *container) {
  // Reselecting the current sticker skips the hiding but still re-shows its handles, resets their
  // size and lifts it. Passing null hides the old handles and leaves nothing selected.
  if (container != _selectedStickerView) {
    if (_selectedStickerView)
      _selectedStickerView->showEditingHandles(false);
    _selectedStickerView = container;
  }
  if (_selectedStickerView) {
    _selectedStickerView->showEditingHandles(true);
    _selectedStickerView->setHandleSize(kHandleSize);
    canvas_.bringToFront(_selectedStickerView);
  }
}

void StickerRegistry::bringStickersToFront() {
  for (StickerContainer *container : allStickerView_)
    canvas_.bringToFront(container);
}

} // namespace parvello
