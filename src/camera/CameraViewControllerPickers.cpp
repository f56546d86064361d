// The camera screen's three panels: frames, looks and sparkles, their strips,
// and what choosing in them does to the preview.
#include "camera/CameraViewController.h"

#include "camera/CameraControls.h"
#include "camera/CameraPanel.h"
#include "camera/CameraPreviewView.h"
#include "camera/CameraStrips.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/Settings.h"
#include "ui/LookThumbnailCache.h"
#include "ui/StripItems.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/ImageView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace parvello {

namespace {

// A look strip item's size: its thumbnail is made for that.
const QSizeF kItemSizePt(59, 78);

} // namespace

void CameraViewController::buildStrips() {
  CameraPanel *frames = controls_->framesPanel();
  CameraPanel *looks = controls_->looksPanel();
  CameraPanel *sparkles = controls_->sparklesPanel();
  frames->setStrip(ThumbnailStrip::setUp(
      frames->mainView(), CameraStrips::frames(Catalogues::frameThumbsArray(), [this](int tag) {
        framebuttonTapped(controls_->framesPanel()->strip()->item(tag));
      })));
  looks->setStrip(ThumbnailStrip::setUp(
      looks->mainView(),
      CameraStrips::looks(
          Catalogues::filterArray(),
          [this](int tag) { FilterButtonTapped(controls_->looksPanel()->strip()->item(tag)); },
          [this](int index) { return lookThumbnail(index); })));
  sparkles->setStrip(ThumbnailStrip::setUp(
      sparkles->mainView(),
      CameraStrips::overlays(Catalogues::overlayThumbsArray(), [this](int tag) {
        overlayButtonTapped(controls_->sparklesPanel()->strip()->item(tag));
      })));
}

Image CameraViewController::lookThumbnail(int index) {
  const QString look = Catalogues::filterArray().value(index);
  // Each look filter takes the look named in "imgName" when it is made.
  Settings::setString(QStringLiteral("imgName"), look);
  // The same entries on disk as the editor's look strip: a stored thumbnail
  // needs no look filter at all.
  return LookThumbnailCache::thumbnail(
      look, StripItems::filterSampleName(index), kItemSizePt,
      [this](const Image &sample) { return session_.lookThumbnail(sample); });
}

void CameraViewController::openPanel(CameraPanel *panel, bool frame) {
  session_.setIsFrame(frame);
  controls_->openPanel(panel);
}

void CameraViewController::chooseOverlay(const QStringList &names, int tag) {
  // Each choice replaces the ones before it, also those still loading.
  const quint64 choice = ++overlayChoice_;
  if (tag == 0) {
    // "none" takes away whatever lies over the preview, from either strip.
    frameImgView_->setImage(Image());
    session_.setIsFrame(false);
    return;
  }
  // The picture is decoded off the main thread, so the preview keeps moving
  // meanwhile; it shows once it is ready.
  const QString name = names.value(tag);
  QPointer<CameraViewController> self(this);
  QThreadPool::globalInstance()->start([self, name, choice] {
    const Image overlay = Assets::image(name);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, overlay, choice] {
          if (!self || choice != self->overlayChoice_)
            return;
          self->frameImgView_->setImage(overlay);
          self->session_.setFrameImage(overlay);
        },
        Qt::QueuedConnection);
  });
}

void CameraViewController::framebuttonTapped(ThumbnailStripButton *sender) {
  if (sender)
    chooseOverlay(Catalogues::frameArray(), sender->tag());
}

void CameraViewController::overlayButtonTapped(ThumbnailStripButton *sender) {
  if (sender)
    chooseOverlay(Catalogues::overlayArray(), sender->tag());
}

void CameraViewController::FilterButtonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  session_.chooseLook(sender->tag());
  previewView_->transitionWithCrossDissolve(kLookDissolveMs,
                                            [this] { session_.relinkFilterChain(); });
}

} // namespace parvello
