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
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "uikit/BottomConstraint.h"

namespace parvello {

namespace {

constexpr int kShowMs = 500;
constexpr qreal kPanelHidden = 300;

} // namespace

void PhotoFrameView::showPanel(BottomConstraint *constraint) {
  constraint->animateTo(0, kShowMs, BottomConstraint::easeIn());
}

void PhotoFrameView::chooseTool(ToolMenuItem tool) {
  isFirst_ = false;
  mainCollectBtnIndex_ = tool;

  using enum ToolMenuItem;
  switch (tool) {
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
    text_->open();
    break;
  case Sticker:
    stickers_->open();
    break;
  case Gallery:
    for (BottomConstraint *constraint :
         {frames_->frameViewBottomConstraint(), effects_->effectsViewBottomConstraint(),
          overlayPanel_->bottomConstraint(), background_->bgViewBottomConstraint(),
          stickers_->stickerViewBottomConstraint()})
      constraint->animateTo(kPanelHidden, kShowMs, BottomConstraint::easeIn());
    if (openPhotoPicker)
      openPhotoPicker();
    break;
  }

  containerView_->lower();
  mainCollection_->reloadData();
}

} // namespace parvello
