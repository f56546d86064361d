#include "editor/PhotoFrameView.h"

#include "editor/CanvasImageView.h"
#include "editor/EditorDocument.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"
#include "uikit/ScreenRegistry.h"
#include "uikit/Slider.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace parvello {

PhotoFrameView::PhotoFrameView(QWidget *parent)
    : ViewController(parent), txtCatArr(Catalogues::txtCatArr()),
      frameArray(Catalogues::frameArray()), frameThumbsArray(Catalogues::frameThumbsArray()),
      fontArr(Catalogues::fontArr()), sticker2DArray(Catalogues::sticker2DArray()),
      effect2DArray(Catalogues::effect2DArray()), effect2DThumbs(Catalogues::effect2DThumbs()),
      adjustbtnArr(Catalogues::adjustbtnArr()),
      adjustbtntoggleArr(Catalogues::adjustbtntoggleArr()),
      adjustbtnTEXTArr(Catalogues::adjustbtnTEXTArr()), stickCatArr(Catalogues::stickCatArr()),
      effectCatArr(Catalogues::effectCatArr()) {
  document_ = new EditorDocument(this);
  setObjectName(kIdentifier);
}

PhotoFrameView::~PhotoFrameView() = default;

void PhotoFrameView::registerScreen() {
  ScreenRegistry::registerScreen(kIdentifier, [] { return new PhotoFrameView; });
}

void PhotoFrameView::viewDidLoad() {
  // The layout provides every outlet before the steps below run.
  buildLayout();

  // 1. The text entry and the align/spacing areas start hidden; the centre
  // alignment button is framed, matching a new sticker's centred text.
  textView->hide();
  spacingView->hide();
  alignView->hide();
  markAlignButton(centerAlignBtn);

  // 2.-3. Tool menu and sticker grid.
  commonTextArr = Catalogues::commonTextArr();
  commonImgArr = Catalogues::commonImgArr();
  commonImg1Arr = Catalogues::commonImg1Arr();
  stickerArray = sticker2DArray.value(0);
  mainCollection->setDataSource(this);
  mainCollection->setDelegate(this);
  mainCollection->reloadData();
  stickerCollection->setDataSource(this);
  stickerCollection->setDelegate(this);
  stickerCollection->reloadData();

  // 4. The shared adjustment slider starts on brightness.
  effectSlider->setRange(0, 0.8);
  effectSlider->setValue(brightnessValue);
  effectNameLbl->setText(QStringLiteral("BRIGHTNESS"));
  effectTag = 1;

  // 5. Effects of the first category; adjustment tiles.
  effectArray = effect2DArray.value(0);
  effectThumbs = effect2DThumbs.value(0);
  for (CollectionView *collection : {adjustCollection, effectCollection}) {
    collection->setDataSource(this);
    collection->setDelegate(this);
    collection->reloadData();
  }

  // 6. Slider thumbs.
  const Image thumb = Assets::image(Catalogues::kThumbCircle);
  const Image thumbTouched = Assets::image(Catalogues::kThumbCircleHighlighted);
  for (Slider *slider :
       {mainSlider, overlayOpacitySlider, characterSpacingSlider, lineSpacingSlider}) {
    slider->setThumbImage(thumb, Slider::State::Normal);
    slider->setThumbImage(thumbTouched, Slider::State::Highlighted);
  }

  // 7.-11. Canvas and the first history entry.
  buildCanvas();
  document_->recordHistory(document_->currentImg());

  // 12. Text entry.
  setUpTextBox();

  // 13.-14. Strips, text tab.
  setUpStrips();
  catBtnTag = 0;

  // 16. Every panel and menu lies above the canvas.
  containerView->lower();
}

void PhotoFrameView::viewWillAppear(bool animated) {
  Q_UNUSED(animated);
}

QSizeF PhotoFrameView::canvasSize() const {
  return canvasScene ? canvasScene->sceneRect().size() : QSizeF();
}

void PhotoFrameView::buildCanvas() {
  const qreal width = this->width();
  const qreal y = DeviceProfile::current().canvasTopPt();
  const QSizeF size(width, width * 4 / 3);

  canvasScene = new QGraphicsScene(QRectF(QPointF(0, 0), size), this);
  containerView = new QGraphicsView(canvasScene, this);
  containerView->setObjectName("containerView");
  containerView->setFrameShape(QFrame::NoFrame);
  containerView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  containerView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  containerView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  containerView->setBackgroundBrush(phone::background());
  containerView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  containerView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  containerView->setGeometry(QRect(0, int(y), int(size.width()), int(size.height())));
  containerView->show();

  const QRectF bounds(QPointF(0, 0), size);
  rearImageView1 = new CanvasImageView(size);
  rearImageView1->setFrame(bounds);
  canvasScene->addItem(rearImageView1);
  bringToFront(rearImageView1);
  rearImageView1->setImage(Assets::image(Catalogues::bgArray().value(1), 1.0));

  rearImageView = new CanvasImageView(size);
  rearImageView->setFrame(bounds);
  canvasScene->addItem(rearImageView);
  bringToFront(rearImageView);
  connect(document_, &EditorDocument::shownImageChanged, rearImageView, &CanvasImageView::setImage);
  document_->openSelectedImage();

  frontImageView = new CanvasImageView(size);
  frontImageView->setFrame(bounds);
  canvasScene->addItem(frontImageView);
  bringToFront(frontImageView);
}

void PhotoFrameView::bringToFront(QGraphicsItem *item) {
  if (item)
    item->setZValue(++topZ_);
}

void PhotoFrameView::replaceDocumentPhoto(const Image &photo) {
  document_->replaceDocumentPhoto(photo);
}

} // namespace parvello
