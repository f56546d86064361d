// The screen's layout: top bar, tool menu, the tool panels with their
// outlets and bottom constraints, and the text entry overlay. Geometry is in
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
  connect(stickerRegistry_, &StickerRegistry::stickerActivated, this,
          &PhotoFrameView::followSticker);

  buildTopBar();
  buildToolMenu();
  buildPanels();
  buildTextEntry();
  setUpCollections();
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
  const int w = width();

  frames_ = new FramesTool(*containerView_, *stickerRegistry_, this);

  // The overlay panel stays parked below the screen.
  overlayPanel = new EditorPanel(QStringLiteral("OVERLAY"), false, this);
  overlayView = overlayPanel->addArea(82, QStringLiteral("overlayView"));
  overlayPanel->finish(EditorPanel::kHidden);
  overlayViewBottomConstraint = overlayPanel->bottomConstraint();

  effects_ = new EffectsTool(*document_, *containerView_, this);

  filters_ = new FiltersTool(*document_, *stickerRegistry_, this);

  adjustments_ = new AdjustmentsTool(*document_, this);

  // Stickers: category strip and the sticker grid.
  stickerPanel = new EditorPanel(QStringLiteral("STICKERS"), false, this);
  stickerCatView = stickerPanel->addArea(50, QStringLiteral("stickerCatView"));
  stickerCollection = EditorWidgets::collection(
      QStringLiteral("stickerCollection"),
      stickerPanel->addArea(96, QStringLiteral("stickerCollectionArea")), QSizeF(78, 78), 15);
  stickerPanel->finish(EditorPanel::kHidden);
  stickerViewBottomConstraint = stickerPanel->bottomConstraint();
  connect(stickerPanel->doneButton(), &QAbstractButton::clicked, this,
          [this] { stickerDone(stickerPanel->doneButton()); });

  background_ = new BackgroundTool(*document_, *containerView_, *stickerRegistry_, this);

  // Text style: tabs, the tab's controls, the font strip.
  textAdjustPanel = new EditorPanel(QStringLiteral("TEXT STYLE"), true, this);
  textCatView = textAdjustPanel->addArea(38, QStringLiteral("textCatView"));
  QWidget *controls = textAdjustPanel->addArea(96, QStringLiteral("textControls"));
  colorOpacityView = new QWidget(controls);
  colorOpacityView->setObjectName(QStringLiteral("colorOpacityView"));
  colorOpacityView->setGeometry(controls->rect());
  colorView = new QWidget(colorOpacityView);
  colorView->setObjectName(QStringLiteral("colorView"));
  colorView->setGeometry(12, 6, w - 72, 40);
  auto *pickerButton = EditorWidgets::barButton(
      LineIcon::Palette, QStringLiteral("colorPickerButton"), colorOpacityView);
  pickerButton->setGeometry(w - 52, 6, 40, 40);
  sliderLbl = EditorWidgets::caption(QStringLiteral("Opacity"), colorOpacityView, 11);
  sliderLbl->setObjectName(QStringLiteral("sliderLbl"));
  sliderLbl->setGeometry(20, 52, 80, 40);
  mainSlider = EditorWidgets::slider(QStringLiteral("mainSlider"), colorOpacityView);
  mainSlider->setRange(0.2, 1.0);
  mainSlider->setValue(1.0);
  mainSlider->setGeometry(100, 52, w - 120, 40);

  alignView = new QWidget(controls);
  alignView->setObjectName(QStringLiteral("alignView"));
  alignView->setGeometry(controls->rect());
  auto alignButton = [&](LineIcon::Glyph glyph, const QString &name, int x) {
    auto *button = EditorWidgets::barButton(glyph, name, alignView);
    button->setGeometry(x, 26, 44, 44);
    return button;
  };
  leftAlignBtn = alignButton(LineIcon::AlignLeft, QStringLiteral("leftAlignBtn"), w / 2 - 96);
  centerAlignBtn = alignButton(LineIcon::AlignCenter, QStringLiteral("centerAlignBtn"), w / 2 - 22);
  rightAlignBtn = alignButton(LineIcon::AlignRight, QStringLiteral("rightAlignBtn"), w / 2 + 52);

  spacingView = new QWidget(controls);
  spacingView->setObjectName(QStringLiteral("spacingView"));
  spacingView->setGeometry(controls->rect());
  EditorWidgets::caption(QStringLiteral("Letter"), spacingView, 11)->setGeometry(20, 4, 80, 40);
  characterSpacingSlider =
      EditorWidgets::slider(QStringLiteral("characterSpacingSlider"), spacingView);
  characterSpacingSlider->setRange(0, 10);
  characterSpacingSlider->setValue(0);
  characterSpacingSlider->setGeometry(100, 4, w - 120, 40);
  EditorWidgets::caption(QStringLiteral("Line"), spacingView, 11)->setGeometry(20, 50, 80, 40);
  lineSpacingSlider = EditorWidgets::slider(QStringLiteral("lineSpacingSlider"), spacingView);
  lineSpacingSlider->setRange(0, 30);
  lineSpacingSlider->setValue(0);
  lineSpacingSlider->setGeometry(100, 50, w - 120, 40);

  fontView = textAdjustPanel->addArea(56, QStringLiteral("fontView"));
  textAdjustPanel->finish(EditorPanel::kTextHidden);
  textAdjustViewBottomConstraint = textAdjustPanel->bottomConstraint();
  connect(textAdjustPanel->doneButton(), &QAbstractButton::clicked, this,
          [this] { txtAdjustDone(textAdjustPanel->doneButton()); });
  connect(textAdjustPanel->cancelButton(), &QAbstractButton::clicked, this,
          [this] { txtAdjustCross(textAdjustPanel->cancelButton()); });
  for (QAbstractButton *button : {leftAlignBtn, centerAlignBtn, rightAlignBtn})
    connect(button, &QAbstractButton::clicked, this, [this, button] { markAlignButton(button); });
}

void PhotoFrameView::markAlignButton(QAbstractButton *button) {
  for (QAbstractButton *each : {leftAlignBtn, centerAlignBtn, rightAlignBtn}) {
    const bool framed = each == button;
    each->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border-radius: 5px; border: %1; }")
            .arg(framed ? QStringLiteral("1px solid ") + phone::css(phone::text())
                        : QStringLiteral("none")));
  }
}

void PhotoFrameView::buildTextEntry() {
  textView = new QWidget(this);
  textView->setObjectName(QStringLiteral("textView"));
  textView->setGeometry(rect());
  textView->setAttribute(Qt::WA_StyledBackground, true);
  textView->setStyleSheet(phone::backgroundSheet(QStringLiteral("#textView"), phone::deepScrim()));

  auto *cross =
      EditorWidgets::barButton(LineIcon::Close, QStringLiteral("textviewcrossBtn"), textView);
  cross->setGeometry(12, DeviceProfile::current().safeTopPt() + 8, 44, 44);
  auto *done =
      EditorWidgets::barButton(LineIcon::Done, QStringLiteral("textviewdoneBtn"), textView);
  done->setGeometry(width() - 56, DeviceProfile::current().safeTopPt() + 8, 44, 44);
  connect(cross, &QAbstractButton::clicked, this, [this, cross] { textviewcrossBtn(cross); });
  connect(done, &QAbstractButton::clicked, this, [this, done] { textviewdoneBtn(done); });

  textBox = new QTextEdit(textView);
  textBox->setObjectName(QStringLiteral("textBox"));
}

void PhotoFrameView::setUpTextBox() {
  textBox->setGeometry(30, 120, textView->width() - 60, int(textView->height() * 0.5));
  textBox->setAcceptRichText(false);
  textBox->setAlignment(Qt::AlignCenter);
  textBox->setFrameShape(QFrame::NoFrame);
  textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textBox->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: %1;"
                                        " selection-background-color: %2;"
                                        " border-radius: 20px; padding: 120px 10px 10px 10px; }")
                             .arg(phone::css(phone::text()), phone::css(phone::accent())));
  textBox->setFont(Assets::font(Catalogues::kTextBoxFont, 25));
  textBox->setPlaceholderText(QStringLiteral("Type something"));
  selectedFont = textBox->font();
}

} // namespace parvello
