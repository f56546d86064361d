#include "editor/BackgroundTool.h"

#include "editor/CanvasImageView.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"

#include <QToolButton>

namespace parvello {

namespace {

constexpr qreal kPhotoScale = 0.8;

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
      panel_(new EditorPanel(QStringLiteral("BACKGROUND"), false, screen)) {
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

void BackgroundTool::open() {
  markBgMode(false);
  panel_->slideIn();
  canvas_.animatePhotoTransform(QTransform::fromScale(kPhotoScale, kPhotoScale),
                                BottomConstraint::kShowMs);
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
  // The photo as it was handed over; currentImg stays until Done.
  document_.showImage(document_.selectedImage());
}

void BackgroundTool::changeBgBtnTapped() {
  markBgMode(true);
  // The person cut-out is made by the segmentation work; once made it is
  // kept in the document and shown again at once.
  if (const std::optional<Image> &cutOut = document_.autoBgImg()) {
    document_.showImage(*cutOut);
    document_.setCurrentImg(*cutOut);
  }
}

void BackgroundTool::bgButtonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  const int index = sender->tag();
  CanvasImageView *background = canvas_.rearImageView1();
  background->setImage(index != 0 ? Assets::image(parameters_.bgArray.value(index)) : Image());
  background->setContentMode(CanvasImageView::ContentMode::AspectFit);
  stickers_.bringStickersToFront();
}

void BackgroundTool::bgDone() {
  // The frame stays on its own layer, out of the working photo.
  CanvasImageView *frame = canvas_.frontImageView();
  frame->setHidden(true);
  const Image picture = canvas_.flattenCanvas();
  if (!picture.isNull()) {
    document_.showImage(picture);
    document_.setCurrentImg(picture);
  }
  frame->setHidden(false);
  panel_->slideOut(EditorPanel::kSlowHideMs, BottomConstraint::easeIn());
  canvas_.animatePhotoTransform(QTransform(), EditorPanel::kSlowHideMs);
}

} // namespace parvello
