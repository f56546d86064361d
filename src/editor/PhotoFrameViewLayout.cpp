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
#include "editor/GalleryTool.h"
#include "editor/PhotoFrameView.h"
#include "editor/PhotoGestures.h"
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

#include <QAction>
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
  photoGestures_ = new PhotoGestures(*containerView_, *containerView_->rearImageView(), this);
  stickerRegistry_ = new StickerRegistry(*containerView_, this);

  buildTopBar();
  buildToolMenu();
  buildPanels();
  setUpKeyCommands();
}

void PhotoFrameView::buildTopBar() {
  const int canvasY = DeviceProfile::current().canvasTopPt();
  const int barHeight = 52;
  const int y = DeviceProfile::current().safeTopPt() +
                (canvasY - DeviceProfile::current().safeTopPt() - barHeight) / 2;
  auto *bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("topBar"));
  bar->setGeometry(0, y, width(), barHeight);

  backButton_ = EditorWidgets::barButton(LineIcon::Back, QStringLiteral("backBtn"), bar);
  backButton_->setGeometry(8, 6, 40, 40);
  undoButton_ = EditorWidgets::barButton(LineIcon::Undo, QStringLiteral("undoBtn"), bar);
  undoButton_->setGeometry(width() / 2 - 48, 6, 40, 40);
  redoButton_ = EditorWidgets::barButton(LineIcon::Redo, QStringLiteral("redoBtn"), bar);
  redoButton_->setGeometry(width() / 2 + 8, 6, 40, 40);
  shareButton_ = EditorWidgets::barButton(LineIcon::Share, QStringLiteral("shareBtn"), bar);
  shareButton_->setGeometry(width() - 48, 6, 40, 40);

  backAction_ = addBarAction(backButton_, tr("Back"), {}, [this] { backBtn(backButton_); });
  undoAction_ = addBarAction(undoButton_, tr("Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                             [this] { undoBtn(undoButton_); });
  redoAction_ = addBarAction(
      redoButton_, tr("Redo"),
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
      [this] { redoBtn(redoButton_); });
  shareAction_ = addBarAction(shareButton_, tr("Share"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                              [this] { shareBtn(shareButton_); });
}

QAction *PhotoFrameView::addBarAction(QAbstractButton *button, const QString &name,
                                      const QList<QKeySequence> &shortcuts,
                                      std::function<void()> run) {
  auto *action = new QAction(name, this);
  action->setShortcuts(shortcuts);
  button->setToolTip(shortcuts.isEmpty()
                         ? name
                         : QStringLiteral("%1 (%2)").arg(
                               name, shortcuts.first().toString(QKeySequence::NativeText)));
  connect(action, &QAction::triggered, this, std::move(run));
  connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
  // The screen's key commands reach the editor wherever the focus is in
  // the phone window, and leave the keys to a text entry that uses them.
  for (const QKeySequence &keys : shortcuts)
    addKeyCommand(keys, [action] { action->trigger(); });
  return action;
}

void PhotoFrameView::buildToolMenu() {
  // Under the canvas, above the home indicator; where a short screen leaves
  // less room than the menu's height, the menu takes what there is (without
  // a home indicator the bottom margin is free to use) and its items shrink.
  const DeviceProfile &device = DeviceProfile::current();
  const int bottom = this->height() - (device.hasHomeIndicator() ? device.safeBottomPt() : 0);
  const int canvasBottom = device.canvasTopPt() + qRound(containerView_->canvasSize().height());
  const int height = qMin(kToolMenuHeight, bottom - canvasBottom);
  const int y =
      height < kToolMenuHeight ? bottom - height : this->height() - device.safeBottomPt() - height;
  auto *host = new QWidget(this);
  host->setObjectName(QStringLiteral("toolMenu"));
  host->setGeometry(0, y, width(), height);
  mainCollection_ =
      EditorWidgets::collection(QStringLiteral("mainCollection"), host,
                                QSizeF(68, qMin(69, height)), 15); // as tall as a compact menu at most
}

void PhotoFrameView::buildPanels() {
  frames_ = new FramesTool(*containerView_, *stickerRegistry_, this);

  // The overlay panel stays parked below the screen.
  overlayPanel_ = new EditorPanel(QStringLiteral("OVERLAY"), false, this);
  overlayPanel_->addArea(82, QStringLiteral("overlayView"));
  overlayPanel_->finish(EditorPanel::kHidden);

  effects_ = new EffectsTool(*document_, *containerView_, this);

  filters_ = new FiltersTool(*document_, *stickerRegistry_, this);
  gallery_ = new GalleryTool(*document_, *this);
  openPhotoPicker = [this] { gallery_->open(); };

  adjustments_ = new AdjustmentsTool(*document_, this);

  stickers_ = new StickersTool(*containerView_, *stickerRegistry_, this);
  background_ = new BackgroundTool(*document_, *containerView_, *stickerRegistry_, this);

  text_ = new TextTool(*containerView_, *stickerRegistry_, this);
}

} // namespace parvello
