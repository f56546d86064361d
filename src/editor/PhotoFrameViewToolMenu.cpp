// The tool menu and the panels it opens. A panel moves only through its
// bottom constraint: 0 shows it, 300 (400 for the text style panel) parks it
// below the screen. Done commits a tool's pending preview; Cancel never does.
#include "editor/AdjustmentsTool.h"
#include "editor/BackgroundTool.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoFrameView.h"
#include "uikit/BottomConstraint.h"
#include "uikit/Label.h"
#include "uikit/Slider.h"

#include <QLabel>
#include <QTextEdit>

namespace parvello {

namespace {

enum Tool { Frames, Effects, Filters, Tools, Background, Text, Sticker, Gallery };

constexpr int kShowMs = 500;
constexpr int kHideMs = 300;
constexpr int kSlowHideMs = 500;
constexpr qreal kPanelHidden = 300;
constexpr qreal kTextPanelHidden = 400;

} // namespace

void PhotoFrameView::showPanel(BottomConstraint *constraint) {
  constraint->animateTo(0, kShowMs, BottomConstraint::easeIn());
}

void PhotoFrameView::hidePanel(BottomConstraint *constraint, qreal value, int durationMs) {
  constraint->animateTo(value, durationMs, BottomConstraint::easeInOut());
}

void PhotoFrameView::chooseTool(int index) {
  isFirst = false;
  mainCollectBtnIndex = index;

  switch (index) {
  case Frames:
    frames_->open();
    break;
  case Effects:
    effects_->open();
    break;
  case Filters:
    filters_->open();
    break;
  case Tools:
    adjustments_->open();
    break;
  case Background:
    background_->open();
    break;
  case Text:
    isTextNew = true;
    textView->raise();
    textView->show();
    textBox->setFocus();
    break;
  case Sticker:
    showPanel(stickerViewBottomConstraint);
    break;
  case Gallery:
    for (BottomConstraint *constraint :
         {frames_->frameViewBottomConstraint(), effects_->effectsViewBottomConstraint(),
          overlayViewBottomConstraint, background_->bgViewBottomConstraint(),
          stickerViewBottomConstraint})
      constraint->animateTo(kPanelHidden, kShowMs, BottomConstraint::easeIn());
    if (openPhotoPicker)
      openPhotoPicker();
    break;
  default:
    break;
  }

  containerView_->lower();
  mainCollection->reloadData();
}

void PhotoFrameView::stickerDone(QObject *) {
  hidePanel(stickerViewBottomConstraint, kPanelHidden, kSlowHideMs);
}

void PhotoFrameView::txtAdjustDone(QObject *) {
  textAdjustViewBottomConstraint->animateTo(kTextPanelHidden, kSlowHideMs,
                                            BottomConstraint::easeIn());
}

void PhotoFrameView::txtAdjustCross(QObject *) {
  txtAdjustDone(nullptr);
}

void PhotoFrameView::textviewcrossBtn(QObject *) {
  textBox->clearFocus();
  textBox->clear();
  textView->hide();
}

void PhotoFrameView::textviewdoneBtn(QObject *) {
  textBox->clearFocus();
  if (textBox->toPlainText().isEmpty()) {
    textView->hide();
    textBox->clear();
    return;
  }
  if (isTextNew)
    showPanel(textAdjustViewBottomConstraint);
  textBox->clear();
  textView->hide();
}

} // namespace parvello
