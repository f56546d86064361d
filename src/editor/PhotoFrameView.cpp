#include "editor/PhotoFrameView.h"

#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/EditorWidgets.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "uikit/Label.h"
#include "uikit/ScreenRegistry.h"
#include "uikit/Slider.h"

namespace parvello {

PhotoFrameView::PhotoFrameView(QWidget *parent)
    : ViewController(parent), txtCatArr(Catalogues::txtCatArr()), fontArr(Catalogues::fontArr()),
      sticker2DArray(Catalogues::sticker2DArray()), stickCatArr(Catalogues::stickCatArr()) {
  document_ = new EditorDocument(this);
  setObjectName(kIdentifier);
}

PhotoFrameView::~PhotoFrameView() = default;

void PhotoFrameView::registerScreen() {
  ScreenRegistry::registerScreen(kIdentifier, [] { return new PhotoFrameView; });
}

void PhotoFrameView::viewDidLoad() {
  // The layout provides every outlet before the set-up below.
  buildLayout();

  // The text entry and the align and spacing areas start hidden; the centre
  // alignment button is framed, matching a new sticker's centred text.
  textView->hide();
  spacingView->hide();
  alignView->hide();
  markAlignButton(centerAlignBtn);

  // The tool menu and the sticker grid of the first category.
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

  for (Slider *slider : {mainSlider, characterSpacingSlider, lineSpacingSlider})
    EditorWidgets::setThumbs(slider);

  // The canvas shows "bg1" behind the photo; the photo layer shows whatever
  // the document shows, and the history starts with the handed-over photo.
  connect(document_, &EditorDocument::shownImageChanged, rearImageView(),
          &CanvasImageView::setImage);
  placeCanvas();
  document_->recordHistory(document_->currentImg());

  setUpTextBox();
  // The strips fill in after the screen appears.
  setUpStrips();
  catBtnTag = 0;

  // Every panel and menu lies above the canvas.
  containerView_->lower();
}

void PhotoFrameView::viewWillAppear(bool animated) {
  Q_UNUSED(animated);
}

QSizeF PhotoFrameView::canvasSize() const {
  return containerView_ ? containerView_->canvasSize() : QSizeF();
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
  rearImageView1()->setImage(Assets::image(Catalogues::bgArray().value(1), 1.0));
  document_->openSelectedImage();
}

void PhotoFrameView::replaceDocumentPhoto(const Image &photo) {
  document_->replaceDocumentPhoto(photo);
}

} // namespace parvello
