#include "editor/PhotoFrameView.h"

#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/EditorDraft.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/StripLayouts.h"
#include "editor/TextTool.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "ui/MainBtnsCell.h"
#include "ui/StripPictureStore.h"
#include "ui/StripPictures.h"
#include "uikit/ScreenRegistry.h"

#include <QGraphicsItem>
#include <QMouseEvent>

namespace parvello {

namespace {

// The picture behind the canvas, in full: decoded on a worker (see
// StripPictures) while the screen is built, and taken when it is placed.
struct CanvasBackground {
  QString key;
  StripPictures::Make make;
};

CanvasBackground canvasBackground() {
  const QString name = Catalogues::bgArray().value(1);
  return {
      QStringLiteral("canvas|%1|%2").arg(name, StripPictureStore::fileStamp(Assets::path(name))),
      [name] { return Assets::image(name, 1.0); }};
}

} // namespace

PhotoFrameView::PhotoFrameView(QWidget *parent) : ViewController(parent) {
  document_ = new EditorDocument(this);
  setObjectName(kIdentifier);
}

// The last edit reaches the disk before the canvas goes.
PhotoFrameView::~PhotoFrameView() {
  if (draft_)
    draft_->finish();
}

void PhotoFrameView::registerScreen() {
  ScreenRegistry::registerScreen(kIdentifier, [] { return new PhotoFrameView; });
}

void PhotoFrameView::viewDidLoad() {
  // Pictures are made on a worker while the screen is built, in the order
  // it needs them: the grids' first categories, the canvas's, the strips'.
  EffectsTool::prefetchPictures();
  StickersTool::prefetchPictures();
  const CanvasBackground background = canvasBackground();
  StripPictures::prefetch(background.key, background.make, StripPictures::Keep::UntilTaken);
  StripLayouts::prefetchPictures(Catalogues::frameThumbsArray(), Catalogues::bgArray());
  FiltersTool::prefetchLookThumbnails(Catalogues::filterArray());

  // The layout provides every outlet before the set-up below.
  buildLayout();

  // The tool menu.
  commonTextArr_ = Catalogues::commonTextArr();
  commonImgArr_ = Catalogues::commonImgArr();
  commonImg1Arr_ = Catalogues::commonImg1Arr();
  mainCollection_->registerClass<MainBtnsCell>(MainBtnsCell::kReuseIdentifier);
  mainCollection_->setDataSource(this);
  mainCollection_->setDelegate(this);
  mainCollection_->reloadData();

  // The canvas shows "bg1" behind the photo; the photo layer shows whatever
  // the document shows, and the history starts with the handed-over photo.
  connect(document_, &EditorDocument::shownImageChanged, rearImageView(),
          &CanvasImageView::setImage);
  placeCanvas();
  document_->recordHistory(document_->currentImg());

  // The strips fill in after the screen appears.
  setUpStrips();

  // Every panel and menu lies above the canvas.
  containerView_->lower();
  containerView_->viewport()->installEventFilter(this);

  // From here on every edit is kept on disk.
  draft_ = new EditorDraft(*this);
}

bool PhotoFrameView::eventFilter(QObject *watched, QEvent *event) {
  if (watched != containerView_->viewport())
    return ViewController::eventFilter(watched, event);
  // Only watches: the canvas handles the event as usual.
  constexpr int kTapSlop = 4;
  if (event->type() == QEvent::MouseButtonPress) {
    const auto *press = static_cast<QMouseEvent *>(event);
    canvasPress_ = press->button() == Qt::LeftButton
                       ? std::optional<QPoint>(press->position().toPoint())
                       : std::nullopt;
  } else if (event->type() == QEvent::MouseButtonRelease && canvasPress_) {
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    const bool tap = (at - *canvasPress_).manhattanLength() <= kTapSlop;
    canvasPress_.reset();
    bool onSticker = false;
    for (QGraphicsItem *item : containerView_->items(at))
      onSticker = onSticker || dynamic_cast<StickerContainer *>(item->topLevelItem());
    if (tap && !onSticker)
      stickerRegistry_->selectSticker(nullptr);
  }
  return false;
}

QSizeF PhotoFrameView::canvasSize() const {
  return containerView_ ? containerView_->canvasSize() : QSizeF();
}

BottomConstraint *PhotoFrameView::overlayViewBottomConstraint() const {
  return overlayPanel_->bottomConstraint();
}

CanvasImageView *PhotoFrameView::rearImageView1() const {
  return containerView_->rearImageView1();
}

CanvasImageView *PhotoFrameView::rearImageView() const {
  return containerView_->rearImageView();
}

CanvasImageView *PhotoFrameView::frontImageView() const {
  return containerView_->frontImageView();
}

void PhotoFrameView::placeCanvas() {
  const QSizeF size = containerView_->canvasSize();
  const int y = DeviceProfile::current().canvasTopPt();
  containerView_->setGeometry(QRect(0, y, int(size.width()), int(size.height())));
  containerView_->show();
  const CanvasBackground background = canvasBackground();
  rearImageView1()->setImage(
      StripPictures::take(background.key, background.make, StripPictures::Keep::UntilTaken));
  // Previews are rendered at the canvas's pixel size.
  document_->setPreviewSizePx((size * DeviceProfile::current().scale).toSize());
  document_->openSelectedImage();
}

void PhotoFrameView::setUpStrips() {
  frames_->setUpStrips();
  effects_->setUpStrips();
  filters_->setUpStrips();
  stickers_->setUpStrips();
  background_->setUpStrips();
  text_->setUpStrips();
}

void PhotoFrameView::replaceDocumentPhoto(const Image &photo) {
  document_->replaceDocumentPhoto(photo);
}

} // namespace parvello
