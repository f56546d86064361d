// The background tool: a picture behind the photo. While its panel is open
// the photo is shrunk to 80 % so the background shows around it; Done
// flattens what the canvas shows (without the frame) into the working photo.
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerRegistry.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "uikit/BottomConstraint.h"
#include "uikit/Label.h"

#include "ui/ThumbnailStripButton.h"
#include "uikit/PhoneStyle.h"

namespace parvello {

namespace {
constexpr int kBgDoneMs = 500;
constexpr qreal kPanelHidden = 300;
} // namespace

void PhotoFrameView::markBgMode(bool changeMode) {
  addBgBtn->setChecked(!changeMode);
  changeBgBtn->setChecked(changeMode);
  addBgLbl->setTextColor(changeMode ? QColor(Qt::white) : phone::accent());
  changeBGLbl->setTextColor(changeMode ? phone::accent() : QColor(Qt::white));
}

void PhotoFrameView::addBgBtnTapped(QObject *) {
  markBgMode(false);
  // The photo as it was handed over; currentImg stays until Done.
  document_->showImage(document_->selectedImage());
}

void PhotoFrameView::changeBgBtnTapped(QObject *) {
  markBgMode(true);
  // The person cut-out is made by the segmentation work; once made it is
  // kept and shown again at once.
  if (const std::optional<Image> &cutOut = document_->autoBgImg()) {
    document_->showImage(*cutOut);
    document_->setCurrentImg(*cutOut);
  }
}

void PhotoFrameView::bgButtonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  const int index = sender->tag();
  rearImageView1()->setImage(index != 0 ? Assets::image(Catalogues::bgArray().value(index))
                                        : Image());
  rearImageView1()->setContentMode(CanvasImageView::ContentMode::AspectFit);
  stickerRegistry_->bringStickersToFront();
}

void PhotoFrameView::bgDone(QObject *) {
  // The frame stays on its own layer, out of the working photo.
  frontImageView()->setHidden(true);
  const Image picture = flattenCanvas();
  if (!picture.isNull()) {
    document_->showImage(picture);
    document_->setCurrentImg(picture);
  }
  frontImageView()->setHidden(false);
  bgViewBottomConstraint->animateTo(kPanelHidden, kBgDoneMs, BottomConstraint::easeIn());
  containerView_->animatePhotoTransform(QTransform(), kBgDoneMs);
}

} // namespace parvello
