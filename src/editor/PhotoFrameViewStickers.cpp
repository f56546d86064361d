// The sticker registry: every container placed on the canvas, in placing
// order, and the one selected. Only the selected container shows handles.
#include "editor/CanvasImageView.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "uikit/BottomConstraint.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>

namespace parvello {

namespace {
constexpr qreal kStickerSide = 100;
constexpr qreal kHandleSize = 30;
constexpr qreal kTextPanelHidden = 400;
constexpr int kTextPanelMs = 500;
} // namespace

void PhotoFrameView::placeSticker(const QString &name) {
  auto *content = new CanvasImageView(QSizeF(kStickerSide, kStickerSide));
  content->setImage(Assets::image(name));
  content->setContentMode(CanvasImageView::ContentMode::AspectFit);
  content->setData(0, count);
  auto *container = new StickerContainer(content);
  const QSizeF size = canvasSize();
  container->setCenter(QPointF(size.width() * 0.5, size.height() * 0.5));
  addStickerToCanvas(container);
  allStickerView.append(container);
  ++count;
}

void PhotoFrameView::addStickerToCanvas(StickerContainer *container) {
  container->setHandleImage(StickerContainer::Handle::Close,
                            Assets::image(Catalogues::kCloseHandle));
  container->setHandleImage(StickerContainer::Handle::Rotate,
                            Assets::image(Catalogues::kRotateHandle));
  container->setHandleImage(StickerContainer::Handle::Flip, Assets::image(Catalogues::kFlipHandle));
  container->showEditingHandles(false);
  container->setTag(count);
  canvasScene->addItem(container);
  bringToFront(container);

  auto selectAndStyle = [this](StickerContainer *sticker) {
    selectSticker(sticker);
    const bool isText = allTxtStickerView.contains(sticker);
    textAdjustViewBottomConstraint->animateTo(isText ? 0 : kTextPanelHidden, kTextPanelMs,
                                              BottomConstraint::easeIn());
  };
  connect(container, &StickerContainer::tapped, this, selectAndStyle);
  connect(container, &StickerContainer::moveEnded, this, selectAndStyle);
  connect(container, &StickerContainer::moveBegan, this,
          [this](StickerContainer *sticker) { selectSticker(sticker); });
  selectSticker(container);
}

void PhotoFrameView::selectSticker(StickerContainer *container) {
  if (container != _selectedStickerView) {
    if (_selectedStickerView)
      _selectedStickerView->showEditingHandles(false);
    _selectedStickerView = container;
  }
  if (_selectedStickerView) {
    _selectedStickerView->showEditingHandles(true);
    _selectedStickerView->setHandleSize(kHandleSize);
    bringToFront(_selectedStickerView);
  }
}

void PhotoFrameView::bringStickersToFront() {
  for (StickerContainer *container : allStickerView)
    bringToFront(container);
}

} // namespace parvello
