/*
 * Builds the preview shown after a capture. It has a rounded card holding selectedImg, a size
 * label beneath it and a row of back, edit, save and share buttons. The constructor creates the
 * widgets and viewDidLoad places them once the screen has its final width, so selectedImg must be
 * set before presentation. saved_ becomes true only when the library save runs its callback. Back
 * and window closing then leave without asking; before that, both ask through askToDiscard.
 */
#include "screens/SaveViewController.h"

#include "services/DeviceProfile.h"
#include "uikit/AlertView.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"
#include "uikit/LibrarySave.h"
#include "uikit/PhoneStyle.h"
#include "uikit/ScreenHandOff.h"
#include "uikit/ShareSheet.h"

#include <QLabel>

namespace parvello {

SaveViewController::SaveViewController(QWidget *parent) : ViewController(parent) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, phone::background());
  setPalette(colours);

  containerView = new ShadowView(this);
  containerImgView = new ImageView(containerView);
  // The photo takes the card's rounded corners.
  containerImgView->setCornerRadius(ShadowView::kCornerRadius);
  containerImgView->setClipsToBounds(true);
  sizeLabel = new QLabel(this);
  sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
  sizeLabel->setFont(phone::font(12));
  sizeLabel->setAlignment(Qt::AlignCenter);
  sizeLabel->setStyleSheet(phone::labelSheet(phone::secondaryText()));

  backButton = new IconButton(LineIcon::Back, tr("Back"), this);
  editButton = new IconButton(LineIcon::Edit, tr("Edit"), this);
  saveButton = new IconButton(LineIcon::Save, tr("Save"), this);
  saveButton->setProminent(true);
  shareButton = new IconButton(LineIcon::Share, tr("Share"), this);
  // Each button passes itself as the sender, so the handlers can also be called directly with
  // nullptr.
  connect(backButton, &QAbstractButton::clicked, this, [this] { backBtn(backButton); });
  connect(editButton, &QAbstractButton::clicked, this, [this] { editBtn(editButton); });
  connect(saveButton, &QAbstractButton::clicked, this, [this] { saveBtn(saveButton); });
  connect(shareButton, &QAbstractButton::clicked, this, [this] { shareBtn(shareButton); });
  // The Save shortcut takes the same path as the Save button.
  addKeyCommand(QKeySequence::Save, [this] { saveBtn(saveButton); });
}

void SaveViewController::viewDidLoad() {
  const int y = DeviceProfile::current().safeTopPt();
  const int w = width();
  // The card is full width and four thirds as tall, truncated. A 390-point-wide screen gives a
  // 520-point card starting at the safe top inset.
  containerView->setGeometry(0, y, w, w * 4 / 3);
  // Children of a widget are clipped to it, as the box requires.
  containerImgView->setGeometry(0, 0, containerView->width(), containerView->height());
  containerImgView->setImage(selectedImg);
  constexpr int kSizeHeight = 20;
  sizeLabel->setText(LibrarySave::sizeText(selectedImg.sizePx()));
  // bottom() is the last row inside the card, so +1 is the first row below it.
  sizeLabel->setGeometry(0, containerView->geometry().bottom() + 1, w, kSizeHeight);
  layoutButtons(containerView->geometry().bottom() + 1 + kSizeHeight);
}

void SaveViewController::layoutButtons(int areaTop) {
  // Four equal columns under the photo; on a short screen they overlap the
  // bottom of the photo rather than leave the screen.
  const int buttonHeight = 80;
  const int w = width();
  // The buttons are centred in the space left below, but never lower than height minus 80. With an
  // 844-point screen and areaTop 584, top is 584 + 90 = 674. With a 500-point screen and areaTop
  // 466, the centred value 443 is clamped to 420.
  const int top = qMin(areaTop + (height() - areaTop - buttonHeight) / 2, height() - buttonHeight);
  const QList<IconButton *> row{backButton, editButton, saveButton, shareButton};
  // The column width is truncated: 390 / 4 gives 97-point columns and leaves 2 points unused on
  // the right.
  const int column = w / int(row.size());
  for (int i = 0; i < row.size(); ++i)
    row[i]->setGeometry(i * column, top, column, buttonHeight);
}

void SaveViewController::backBtn(QObject *) {
  // A saved capture leaves at once, without a question or an animation.
  if (saved_) {
    dismissViewControllerAnimated(false);
    return;
  }
  askToDiscard(this, [this] { dismissViewControllerAnimated(false); });
}

QWidget *SaveViewController::askBeforeClosing(const std::function<void()> &close) {
  // A null result means nothing needs asking. Otherwise the alert goes over
  // topmostViewController() and is returned to the caller, which runs close only if Discard is
  // chosen.
  return saved_ ? nullptr : askToDiscard(topmostViewController(), close);
}

QWidget *SaveViewController::askToDiscard(QWidget *screen, std::function<void()> discard) {
  // Return and Esc both keep the photo.
  AlertView *alert =
      showAlert(screen, tr("Discard this photo?"), tr("The photo has not been saved."),
                {tr("Discard"), tr("Keep Photo")}, {std::move(discard), {}});
  // Index 1 is "Keep Photo", whose action is empty, so Return and Esc only close the alert.
  alert->setEscapeButton(1);
  return alert;
}

void SaveViewController::shareBtn(QObject *) {
  auto *sheet = new ShareSheet({selectedImg}, this);
  sheet->present();
}

void SaveViewController::saveBtn(QObject *) {
  // saved_ changes only inside the callback, so until LibrarySave::save calls it, Back and window
  // closing still ask before discarding.
  LibrarySave::save(this, selectedImg, QStringLiteral("OK"), [this] { saved_ = true; });
}

void SaveViewController::editBtn(QObject *) {
  // Editing hands the same captured image to the screen registered as "PhotoFrameView".
  ScreenHandOff::open(QStringLiteral("PhotoFrameView"), this, selectedImg);
}

} // namespace parvello
