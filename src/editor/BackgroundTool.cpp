#include "editor/BackgroundTool.h"

#include "canvas/BackgroundComposition.h"
#include "canvas/CanvasRenderer.h"
#include "canvas/ExportSize.h"
#include "editor/BackgroundRender.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/ProgressOverlay.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "pixels/PersonCutout.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "uikit/AlertView.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"

#include <QToolButton>
#include <memory>

namespace parvello {

namespace {

QToolButton *modeButton(LineIcon::Glyph glyph, const QString &name, int x, QWidget *row) {
  auto *button = new QToolButton(row);
  button->setObjectName(name);
  button->setCheckable(true);
  button->setIcon(LineIcon::icon(glyph));
  button->setIconSize(QSize(22, 22));
  button->setGeometry(x, 6, 36, 36);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(
      QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 18px;"
                     " background: transparent; }"
                     "QToolButton:checked { border: 2px solid %2; background: %3; }")
          .arg(phone::css(phone::outline()), phone::css(phone::accent()),
               phone::css(phone::accentWash())));
  return button;
}

Label *modeLabel(const QString &text, const QString &name, int x, QWidget *row) {
  Label *label = EditorWidgets::caption(text, row, 11);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(x - 22, 44, 80, 16);
  return label;
}

} // namespace

BackgroundTool::BackgroundTool(EditorDocument &document, EditorCanvas &canvas,
                               StickerRegistry &stickers, QWidget *screen)
    : EditorTool(screen), document_(document), canvas_(canvas),
      stickers_(stickers), parameters_{Catalogues::bgArray()},
      panel_(new EditorPanel(QStringLiteral("BACKGROUND"), false, screen)), screen_(screen),
      cutOut_(new BackgroundRender(this)) {
  // The two modes, then the background strip.
  const int w = screen->width();
  QWidget *modeRow = panel_->addArea(64, QStringLiteral("bgModeRow"));
  const int addX = w / 2 - 90;
  const int changeX = w / 2 + 54;
  addBgBtn_ = modeButton(LineIcon::AddBackground, QStringLiteral("addBgBtn"), addX, modeRow);
  changeBgBtn_ = modeButton(LineIcon::CutOut, QStringLiteral("changeBgBtn"), changeX, modeRow);
  addBgLbl_ = modeLabel(QStringLiteral("Add BG"), QStringLiteral("addBgLbl"), addX, modeRow);
  changeBGLbl_ =
      modeLabel(QStringLiteral("Change BG"), QStringLiteral("changeBGLbl"), changeX, modeRow);
  bgView_ = panel_->addArea(82, QStringLiteral("bgView"));
  panel_->finish(EditorPanel::kHidden);

  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { bgDone(); });
  connect(addBgBtn_, &QAbstractButton::clicked, this, [this] { addBgBtnTapped(); });
  connect(changeBgBtn_, &QAbstractButton::clicked, this, [this] { changeBgBtnTapped(); });
}

// A cut-out is being made.
bool BackgroundTool::isBusy() const {
  return cutOut_->isBusy();
}

void BackgroundTool::open() {
  opened_ = {document_.currentImg(), canvas_.rearImageView()->image(),
             canvas_.rearImageView()->affineTransform(), canvas_.rearImageView1()->image(),
             canvas_.rearImageView1()->contentMode()};
  // The committed photo is the base, unless it is the cut-out this tool
  // made from the base of an earlier visit.
  const std::optional<Image> &cut = document_.autoBgImg();
  const bool showsOwnCutOut =
      cut && cut->qimage().cacheKey() == document_.currentImg().qimage().cacheKey();
  if (!showsOwnCutOut) {
    if (basePhoto_.qimage().cacheKey() != document_.currentImg().qimage().cacheKey())
      document_.setAutoBgImg(std::nullopt); // made from another photo
    basePhoto_ = document_.currentImg();
  }
  markBgMode(false);
  panel_->slideIn();
  // The photo shrinks as BackgroundComposition lays it over a background.
  const qreal shrunk = BackgroundComposition::kPhotoScale;
  canvas_.animatePhotoTransform(QTransform::fromScale(shrunk, shrunk), BottomConstraint::kShowMs);
}

void BackgroundTool::cancel() {
  cutOut_->cancel();
  ProgressOverlay::of(screen_)->dismiss();
  markBgMode(false);
  // A cut-out shown in the change-background mode was made current; the
  // photo committed before comes back, and the cut-out stays cached.
  if (document_.currentImg().qimage().cacheKey() != opened_.current.qimage().cacheKey())
    document_.setCurrentImg(opened_.current);
  document_.showImage(opened_.shown);
  canvas_.rearImageView1()->setImage(opened_.background);
  canvas_.rearImageView1()->setContentMode(opened_.backgroundMode);
  panel_->slideOut(EditorPanel::kSlowHideMs, BottomConstraint::easeIn());
  canvas_.animatePhotoTransform(opened_.photoTransform, EditorPanel::kSlowHideMs);
}

void BackgroundTool::setUpStrips() {
  bgScrollView_ =
      EditorWidgets::strip(bgView_, StripLayouts::backgrounds(parameters_.bgArray, [this](int tag) {
                             bgButtonTapped(bgScrollView_->item(tag));
                           }));
}

int BackgroundTool::bgScrollViewCount() const {
  return bgScrollView_ ? bgScrollView_->itemCounter() : 0;
}

BottomConstraint *BackgroundTool::bgViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void BackgroundTool::markBgMode(bool changeMode) {
  addBgBtn_->setChecked(!changeMode);
  changeBgBtn_->setChecked(changeMode);
  addBgLbl_->setTextColor(changeMode ? QColor(Qt::white) : phone::accent());
  changeBGLbl_->setTextColor(changeMode ? phone::accent() : QColor(Qt::white));
}

void BackgroundTool::addBgBtnTapped() {
  markBgMode(false);
  // The committed photo with its own background; currentImg stays until Done.
  document_.showImage(basePhoto_.isNull() ? document_.currentImg() : basePhoto_);
}

void BackgroundTool::changeBgBtnTapped() {
  markBgMode(true);
  if (const std::optional<Image> &cut = document_.autoBgImg()) {
    showCutOut(*cut); // made before: no segmentation again
    return;
  }
  const Image photo = basePhoto_.isNull() ? document_.currentImg() : basePhoto_;
  // The overlay blocks input and keeps turning while a worker cuts out. The
  // outcome is written by the worker before its result is handed back.
  ProgressOverlay::of(screen_)->showStatus(tr("Please wait"));
  auto outcome = std::make_shared<PersonCutout::Outcome>(PersonCutout::Outcome::Failed);
  cutOut_->render(
      [photo, outcome, model = Assets::segmentationModelPath(),
       detectors = Assets::detectorFolder()] {
        const PersonCutout::Result result = PersonCutout::cutOutPerson(photo, model, detectors);
        *outcome = result.outcome;
        return result.cut;
      },
      [this, outcome](const Image &cut) { cutOutArrived(*outcome, cut); });
}

void BackgroundTool::cutOutArrived(PersonCutout::Outcome outcome, const Image &cut) {
  ProgressOverlay::of(screen_)->dismiss();
  if (outcome != PersonCutout::Outcome::Person || cut.isNull()) {
    // The photo stays; the next change-background tries again.
    showAlert(screen_, kNoPersonTitle,
              outcome == PersonCutout::Outcome::NoPerson
                  ? tr("There is no person in this photo to put in front of the background.")
                  : tr("The person could not be cut out of this photo."),
              {tr("OK")});
    return;
  }
  document_.setAutoBgImg(cut);
  if (changeBgBtn_->isChecked())
    showCutOut(cut);
}

void BackgroundTool::showCutOut(const Image &cut) {
  document_.showImage(cut);
  document_.setCurrentImg(cut);
}

void BackgroundTool::bgButtonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  const int index = sender->tag();
  // Fitted into the canvas, as BackgroundComposition::backgroundLayer.
  CanvasImageView *background = canvas_.rearImageView1();
  background->setImage(index != 0 ? Assets::image(parameters_.bgArray.value(index)) : Image());
  background->setContentMode(CanvasImageView::ContentMode::AspectFit);
  stickers_.bringStickersToFront();
}

void BackgroundTool::bgDone() {
  stickers_.selectSticker(nullptr);
  // The background and the photo as the canvas shows them, at the photo's
  // own resolution; the frame and the stickers stay live on their own
  // layers, out of the working photo.
  CanvasDescription picture = canvas_.describe();
  picture.frame = {};
  picture.stickers.clear();
  const int photoWidthPx =
      std::max(basePhoto_.sizePx().width(), document_.currentImg().sizePx().width());
  const Image flattened = CanvasRenderer::render(
      picture, ExportSize::scale(picture.sizePt, photoWidthPx, DeviceProfile::current().scale));
  // The flattened picture fills the canvas where it was made: the photo
  // goes back to the middle, unturned, so the canvas looks as before.
  const QSizeF size = canvas_.canvasSize();
  canvas_.placePhoto(QPointF(size.width() / 2, size.height() / 2), QTransform());
  // Recorded, so undo returns to the photo before the background.
  document_.commit(flattened);
  panel_->slideOut(EditorPanel::kSlowHideMs, BottomConstraint::easeIn());
}

} // namespace parvello
