// The camera screen's three panels: frames, looks and sparkles, their strips,
// and what choosing in them does to the preview.
#include "camera/CameraViewController.h"

#include "camera/CameraPreviewView.h"
#include "camera/CameraStrips.h"
#include "camera/CaptureButton.h"
#include "camera/FixedLookFilter.h"
#include "camera/PassThroughFilter.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/Settings.h"
#include "ui/LookThumbnailCache.h"
#include "ui/StripItems.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace parvello {

namespace {

// A look strip item's size: its thumbnail is made for that.
const QSizeF kItemSizePt(59, 78);

} // namespace

void CameraViewController::buildStrips() {
  frameScrollView =
      ThumbnailStrip::setUp(frameMainView, CameraStrips::frames(frameThumbsArray, [this](int tag) {
                              framebuttonTapped(frameScrollView->item(tag));
                            }));
  filterScrollView = ThumbnailStrip::setUp(
      effectMainView, CameraStrips::looks(
                          Catalogues::filterArray(),
                          [this](int tag) { FilterButtonTapped(filterScrollView->item(tag)); },
                          [this](int index) { return lookThumbnail(index); }));
  overlayScrollView = ThumbnailStrip::setUp(
      sparkleMainView, CameraStrips::overlays(Catalogues::overlayThumbsArray(), [this](int tag) {
        overlayButtonTapped(overlayScrollView->item(tag));
      }));
}

Image CameraViewController::lookThumbnail(int index) {
  const QString look = Catalogues::filterArray().value(index);
  // Each look filter takes the look named in "imgName" when it is made.
  Settings::setString(QStringLiteral("imgName"), look);
  // The same entries on disk as the editor's look strip: a stored thumbnail
  // needs no look filter at all.
  return LookThumbnailCache::thumbnail(look, StripItems::filterSampleName(index), kItemSizePt,
                                       [this](const Image &sample) {
                                         thumbnailLookFilter = std::make_shared<FixedLookFilter>();
                                         return thumbnailLookFilter->filterImage(sample);
                                       });
}

void CameraViewController::frameBtnTapped(QObject *) {
  isFrame = true;
  openPanel(frameView);
}

void CameraViewController::filterBtnTapped(QObject *) {
  isFrame = false;
  openPanel(effectsView);
}

void CameraViewController::sparkleBtnTapped(QObject *) {
  isFrame = true;
  openPanel(sparkleView);
}

void CameraViewController::frameCancel(QObject *) {
  closePanel(frameView);
}

void CameraViewController::frameDone(QObject *) {
  closePanel(frameView);
}

void CameraViewController::filterCancel(QObject *) {
  closePanel(effectsView);
}

void CameraViewController::filterDone(QObject *) {
  closePanel(effectsView);
}

void CameraViewController::glitterCancel(QObject *) {
  closePanel(sparkleView);
}

void CameraViewController::glitterDone(QObject *) {
  closePanel(sparkleView);
}

void CameraViewController::openPanel(QWidget *panel) {
  for (QWidget *control :
       std::initializer_list<QWidget *>{editBtn, editLabel, frameBtn, frameLabel, filterBtn,
                                        filterLabel, sparkleBtn, sparkleLabel})
    control->hide();
  const int w = width();
  animatePanel(panel, QRect(0, 0, w, 150), QRect(w / 2 - 30, 85, 60, 60));
}

void CameraViewController::closePanel(QWidget *panel) {
  for (QWidget *control :
       std::initializer_list<QWidget *>{editBtn, editLabel, frameBtn, frameLabel, filterBtn,
                                        filterLabel, sparkleBtn, sparkleLabel})
    control->show();
  const int w = width();
  animatePanel(panel, QRect(0, 300, w, 150), QRect(w / 2 - 35, 45, 70, 70));
}

void CameraViewController::animatePanel(QWidget *panel, const QRect &panelFrame,
                                        const QRect &captureFrame) {
  auto *group = new QParallelAnimationGroup(this);
  for (const auto &[widget, frame] :
       {std::pair<QWidget *, QRect>{panel, panelFrame}, {captureBtn, captureFrame}}) {
    auto *slide = new QPropertyAnimation(widget, "geometry", group);
    slide->setDuration(kPanelAnimationMs);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(frame);
    group->addAnimation(slide);
  }
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void CameraViewController::chooseOverlay(const QStringList &names, int tag) {
  if (tag == 0) {
    // "none" takes away whatever lies over the preview, from either strip.
    frameImgView->setImage(Image());
    isFrame = false;
    return;
  }
  const Image overlay = Assets::image(names.value(tag));
  frameImgView->setImage(overlay);
  frameImage = overlay;
}

void CameraViewController::framebuttonTapped(ThumbnailStripButton *sender) {
  if (sender)
    chooseOverlay(frameArray, sender->tag());
}

void CameraViewController::overlayButtonTapped(ThumbnailStripButton *sender) {
  if (sender)
    chooseOverlay(Catalogues::overlayArray(), sender->tag());
}

void CameraViewController::FilterButtonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  const int tag = sender->tag();
  if (tag == 0) {
    filter = std::make_shared<PassThroughFilter>();
  } else {
    Settings::setString(QStringLiteral("imgName"), Catalogues::filterArray().value(tag));
    filter = std::make_shared<FixedLookFilter>();
  }
  previewView->transitionWithCrossDissolve(kLookDissolveMs, [this] { relinkFilterChain(); });
}

} // namespace parvello
