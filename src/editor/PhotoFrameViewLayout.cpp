// The screen's layout: top bar, tool menu, the tool panels with their
// outlets and bottom constraints; the text tool adds its entry overlay. Geometry is in
// points and follows the device profile (safe areas of notched phones).
#include "editor/AdjustmentsTool.h"
#include "editor/BackgroundTool.h"
#include "editor/CanvasView.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoFrameView.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextTool.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "uikit/BottomConstraint.h"
#include "uikit/Label.h"
#include "uikit/LineIcon.h"
#include "uikit/PhoneStyle.h"
#include "uikit/Slider.h"

#include <QLabel>
#include <QTextEdit>
#include <QToolButton>

namespace parvello {

void PhotoFrameView::buildLayout() {
  setStyleSheet(
      phone::backgroundSheet(QStringLiteral("parvello--PhotoFrameView"), phone::background()));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, phone::background());
  setPalette(palette);
  // A 3 : 4 canvas across the full width, placed once the layout is done.
  containerView_ = new CanvasView(QSizeF(width(), width() * 4.0 / 3.0), this);
  containerView_->hide();
  stickerRegistry_ = new StickerRegistry(*containerView_, this);

  buildTopBar();
  buildToolMenu();
  buildPanels();
}

void PhotoFrameView::buildTopBar() {
  const int canvasY = DeviceProfile::current().canvasTopPt();
  const int barHeight = 52;
  const int y = DeviceProfile::current().safeTopPt() +
                (canvasY - DeviceProfile::current().safeTopPt() - barHeight) / 2;
  auto *bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("topBar"));
  bar->setGeometry(0, y, width(), barHeight);

  backButton = EditorWidgets::barButton(LineIcon::Back, QStringLiteral("backBtn"), bar);
  backButton->setGeometry(8, 6, 40, 40);
  undoButton = EditorWidgets::barButton(LineIcon::Undo, QStringLiteral("undoBtn"), bar);
  undoButton->setGeometry(width() / 2 - 48, 6, 40, 40);
  redoButton = EditorWidgets::barButton(LineIcon::Redo, QStringLiteral("redoBtn"), bar);
  redoButton->setGeometry(width() / 2 + 8, 6, 40, 40);
  shareButton = EditorWidgets::barButton(LineIcon::Share, QStringLiteral("shareBtn"), bar);
  shareButton->setGeometry(width() - 48, 6, 40, 40);

  connect(backButton, &QAbstractButton::clicked, this, [this] { backBtn(backButton); });
  connect(undoButton, &QAbstractButton::clicked, this, [this] { undoBtn(undoButton); });
  connect(redoButton, &QAbstractButton::clicked, this, [this] { redoBtn(redoButton); });
  connect(shareButton, &QAbstractButton::clicked, this, [this] { shareBtn(shareButton); });
}

void PhotoFrameView::buildToolMenu() {
  const int height = 84;
  auto *host = new QWidget(this);
  host->setObjectName(QStringLiteral("toolMenu"));
  host->setGeometry(0, this->height() - DeviceProfile::current().safeBottomPt() - height, width(),
                    height);
  mainCollection =
      EditorWidgets::collection(QStringLiteral("mainCollection"), host, QSizeF(68, 69), 15);
}

void PhotoFrameView::buildPanels() {
  frames_ = new FramesTool(*containerView_, *stickerRegistry_, this);

  // The overlay panel stays parked below the screen.
  overlayPanel = new EditorPanel(QStringLiteral("OVERLAY"), false, this);
  overlayView = overlayPanel->addArea(82, QStringLiteral("overlayView"));
  overlayPanel->finish(EditorPanel::kHidden);
  overlayViewBottomConstraint = overlayPanel->bottomConstraint();

  effects_ = new EffectsTool(*document_, *containerView_, this);

  filters_ = new FiltersTool(*document_, *stickerRegistry_, this);

  adjustments_ = new AdjustmentsTool(*document_, this);

  stickers_ = new StickersTool(*containerView_, *stickerRegistry_, this);
  background_ = new BackgroundTool(*document_, *containerView_, *stickerRegistry_, this);

  text_ = new TextTool(*stickerRegistry_, this);
}

} // namespace parvello
