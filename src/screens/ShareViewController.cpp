/*
 * Builds the screen that shows the finished picture, with a title bar, a back button, a size label
 * and save and share buttons. layoutViews computes every position from the current size and runs
 * at load and on each resize. The picture keeps a 3:4 area unless the buttons would run out of
 * room. Saving goes through PhotoLibrary asynchronously. The result is always reported through
 * LibrarySave::report, and a success is first passed to the presenting screen.
 */
#include "screens/ShareViewController.h"

#include "services/DeviceProfile.h"
#include "services/PhotoLibrary.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"
#include "uikit/LibrarySave.h"
#include "uikit/PhoneStyle.h"
#include "uikit/ShareSheet.h"

#include <QLabel>

namespace parvello {

ShareViewController::ShareViewController(QWidget *parent) : ViewController(parent) {
  setStyleSheet(
      phone::backgroundSheet(QStringLiteral("parvello--ShareViewController"), phone::background()));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, phone::background());
  setPalette(colours);

  finalImageVIew = new ImageView(this);
  finalImageVIew->setContentMode(ImageView::ContentMode::AspectFit);
  titleLabel = new QLabel(tr("Share"), this);
  titleLabel->setFont(phone::font(17));
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setStyleSheet(phone::labelSheet(phone::text()));

  sizeLabel = new QLabel(this);
  sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
  sizeLabel->setFont(phone::font(12));
  sizeLabel->setAlignment(Qt::AlignCenter);
  sizeLabel->setStyleSheet(phone::labelSheet(phone::secondaryText()));

  backButton = new IconButton(LineIcon::Back, QString(), this);
  backButton->setToolTip(tr("Back to the editor"));
  saveButton = new IconButton(LineIcon::Save, tr("Save"), this);
  saveButton->setProminent(true);
  shareButton = new IconButton(LineIcon::Share, tr("Share"), this);
  connect(backButton, &QAbstractButton::clicked, this, [this] { backBtn(backButton); });
  connect(saveButton, &QAbstractButton::clicked, this, [this] { saveBtn(saveButton); });
  connect(shareButton, &QAbstractButton::clicked, this, [this] { shareBtn(shareButton); });
  addKeyCommand(QKeySequence::Save, [this] { saveBtn(saveButton); });
}

void ShareViewController::viewDidLoad() {
  // The image view is made to take mouse events itself instead of passing them through to this
  // screen.
  finalImageVIew->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  finalImageVIew->setImage(finalImage);
  sizeLabel->setText(LibrarySave::sizeText(finalImage.sizePx()));
  layoutViews();
}

void ShareViewController::resizeEvent(QResizeEvent *event) {
  ViewController::resizeEvent(event);
  // Layout follows every resize, not only the first load, so the screen reflows when the window
  // size changes.
  layoutViews();
}

void ShareViewController::layoutViews() {
  const int w = width();
  const int h = height();
  const int top = DeviceProfile::current().safeTopPt();
  const int barHeight = 44;
  backButton->setGeometry(4, top, 44, barHeight);
  // The title leaves 60 points on each side, which clears the 44-point back button at x 4.
  titleLabel->setGeometry(60, top, w - 120, barHeight);
  // The picture takes a 3:4 area under the bar, less when the screen is too
  // short to leave room for the buttons.
  const int minButtonsHeight = 96;
  const int sizeHeight = 20;
  const int imageTop = top + barHeight;
  // On a 390x844 screen with a top of 44, the image gets min(520, 844 - 88 - 116) = 520. On a
  // 320x568 screen with a top of 20, it gets min(426, 388) = 388. qMax keeps the height at zero or
  // more on very short screens.
  const int imageHeight = qMax(0, qMin(w * 4 / 3, h - imageTop - minButtonsHeight - sizeHeight));
  finalImageVIew->setGeometry(0, imageTop, w, imageHeight);
  sizeLabel->setGeometry(0, imageTop + imageHeight, w, sizeHeight);
  const int areaTop = imageTop + imageHeight + sizeHeight;
  const int buttonSize = 80;
  // The buttons are centred in what remains. At 844 high, areaTop 628 gives y 696. At 568 high,
  // areaTop 472 gives y 480. The 96-point reserve leaves at least 8 points above and below.
  const int y = areaTop + (h - areaTop - buttonSize) / 2;
  // The two buttons sit 40 points apart about the centre line. At a width of 390, Save is at x 115
  // and Share at x 215.
  saveButton->setGeometry(w / 2 - 20 - buttonSize, y, buttonSize, buttonSize);
  shareButton->setGeometry(w / 2 + 20, y, buttonSize, buttonSize);
}

void ShareViewController::backBtn(QObject *) {
  // The animated dismissal slides this screen down onto the editor it was presented from.
  dismissViewControllerAnimated(true);
}

void ShareViewController::saveBtn(QObject *) {
  // The callback runs with this screen as its context and receives either a file path or an error
  // message.
  PhotoLibrary::current().saveAsync(
      finalImage, this,
      [this](const QString &path, const QString &error) { imageDidFinishSaving(path, error); });
}

void ShareViewController::imageDidFinishSaving(const QString &path, const QString &error) {
  // The editor underneath no longer holds unsaved edits.
  if (!path.isEmpty())
    if (ViewController *editor = presentingViewController())
      editor->presentedScreenSavedPicture();
  LibrarySave::report(this, path, error, QStringLiteral("Okay"), finalImage.sizePx());
}

void ShareViewController::shareBtn(QObject *) {
  auto *sheet = new ShareSheet({finalImage}, this);
  sheet->present();
}

} // namespace parvello
