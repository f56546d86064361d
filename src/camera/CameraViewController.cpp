#include "camera/CameraViewController.h"

#include "camera/CaptureButton.h"
#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "services/Settings.h"
#include "uikit/AlertView.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"
#include "uikit/PhoneStyle.h"
#include "uikit/ScreenHandOff.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace parvello {

namespace {

QLabel *makeCaption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setFont(phone::font(11));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setStyleSheet(phone::labelSheet(phone::iconTint()));
  return label;
}

QPushButton *makeTextButton(const QString &text, bool primary, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setFont(phone::font(15));
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  button->setStyleSheet(
      QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }"
                     "QPushButton:pressed { color: %2; }")
          .arg(phone::css(primary ? phone::accent() : phone::text()),
               phone::css(phone::hintText())));
  return button;
}

// The first local file among dropped URLs, if any.
QString droppedFile(const QMimeData *mime) {
  if (!mime || !mime->hasUrls())
    return {};
  for (const QUrl &url : mime->urls())
    if (url.isLocalFile())
      return url.toLocalFile();
  return {};
}

} // namespace

CameraViewController::CameraViewController(QWidget *parent) : ViewController(parent) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, phone::background());
  setPalette(colours);
  setAcceptDrops(true);

  previewView = new QWidget(this);
  previewView->setObjectName(QStringLiteral("previewView"));
  previewView->setAttribute(Qt::WA_StyledBackground, true);
  previewView->setStyleSheet(
      phone::backgroundSheet(QStringLiteral("#previewView"), phone::previewBackground()));
  frameImgView = new ImageView(previewView);
  // Until a live camera feeds the preview, it says how to bring a photo in.
  previewHint = new QLabel(tr("No camera yet\nDrop a photo here to edit it"), previewView);
  previewHint->setFont(phone::font(13));
  previewHint->setAlignment(Qt::AlignCenter);
  previewHint->setStyleSheet(phone::labelSheet(phone::hintText()));
  previewHint->lower();

  flashBtn = new IconButton(LineIcon::FlashOff, QString(), this);
  flashBtn->setToolTip(tr("Flash"));
  rotateCamera = new IconButton(LineIcon::CameraSwitch, QString(), this);
  rotateCamera->setToolTip(tr("Switch camera"));

  controlsView = new QWidget(this);
  controlsView->setObjectName(QStringLiteral("controlsView"));
  controlsView->setAttribute(Qt::WA_StyledBackground, true);
  captureBtn = new CaptureButton(controlsView);
  editBtn = new IconButton(LineIcon::Gallery, QString(), controlsView);
  frameBtn = new IconButton(LineIcon::Frames, QString(), controlsView);
  filterBtn = new IconButton(LineIcon::Filters, QString(), controlsView);
  sparkleBtn = new IconButton(LineIcon::Sparkle, QString(), controlsView);
  editLabel = makeCaption(tr("Gallery"), controlsView);
  editBtn->setToolTip(tr("Pick a photo (Ctrl+O)"));
  connect(editBtn, &QAbstractButton::clicked, this, [this] {
    isFrame = false;
    ScreenHandOff::open(QStringLiteral("PhotoPicker"), this);
  });
  addKeyCommand(QKeySequence::Open, [this] { editBtn->click(); });
  frameLabel = makeCaption(tr("Frames"), controlsView);
  filterLabel = makeCaption(tr("Filters"), controlsView);
  sparkleLabel = makeCaption(tr("Sparkle"), controlsView);

  frameView = makePanel(tr("Frames"), &frameMainView, &frameCancelButton, &frameDoneButton);
  effectsView = makePanel(tr("Filters"), &effectMainView, &filterCancelButton, &filterDoneButton);
  sparkleView =
      makePanel(tr("Sparkle"), &sparkleMainView, &glitterCancelButton, &glitterDoneButton);
}

QWidget *CameraViewController::makePanel(const QString &title, QWidget **mainView,
                                         QPushButton **cancel, QPushButton **done) {
  auto *panel = new QWidget(controlsView);
  panel->setObjectName(QStringLiteral("cameraPanel"));
  panel->setAttribute(Qt::WA_StyledBackground, true);
  panel->setStyleSheet(phone::backgroundSheet(QStringLiteral("#cameraPanel"), phone::panel()));
  *cancel = makeTextButton(tr("Cancel"), false, panel);
  *done = makeTextButton(tr("Done"), true, panel);
  auto *caption = new QLabel(title, panel);
  caption->setFont(phone::font(13));
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet(phone::labelSheet(phone::text()));
  caption->setObjectName(QStringLiteral("panelTitle"));
  *mainView = new QWidget(panel);
  return panel;
}

void CameraViewController::viewDidLoad() {
  Settings::setString(QStringLiteral("imgName"), QStringLiteral("Parvello1"));

  const DeviceProfile &device = DeviceProfile::current();
  const int w = width();
  previewView->setGeometry(0, device.cameraPreviewTopPt(), w, qRound(w * 1.3333333333333333));
  previewView->lower();
  frameImgView->setGeometry(previewView->rect());
  previewHint->setGeometry(previewView->rect());

  const int barTop = device.safeTopPt();
  const int barHeight = device.cameraPreviewTopPt() - barTop;
  flashBtn->setGeometry(8, barTop, 48, barHeight);
  rotateCamera->setGeometry(w - 56, barTop, 48, barHeight);
  // The artwork's icons where the assets have them; line icons otherwise.
  const struct {
    IconButton *button;
    const char *artwork;
  } artworks[] = {{flashBtn, "flash-off"},
                  {editBtn, "galleryEdit"},
                  {frameBtn, "framesBtn"},
                  {filterBtn, "filters"},
                  {sparkleBtn, "effectIcon"}};
  for (const auto &entry : artworks)
    entry.button->setArtwork(Assets::image(QString::fromLatin1(entry.artwork)));
  layoutControls();
}

void CameraViewController::layoutControls() {
  // The controls take the space under the preview, at least enough for the
  // capture button and the captions; on short screens they overlap the
  // preview's lower edge on a translucent band.
  const int w = width();
  const int previewBottom = previewView->geometry().bottom() + 1;
  const int controlsHeight = qMax(height() - previewBottom, 160);
  controlsView->setGeometry(0, height() - controlsHeight, w, controlsHeight);
  const bool overlapsPreview = controlsView->y() < previewBottom;
  controlsView->setStyleSheet(
      phone::backgroundSheet(QStringLiteral("#controlsView"),
                             overlapsPreview ? phone::translucentBar() : phone::background()));

  captureBtn->setGeometry(w / 2 - 35, 45, 70, 70);
  const struct {
    IconButton *button;
    QLabel *label;
    qreal offset;
  } columns[] = {{editBtn, editLabel, -0.4},
                 {frameBtn, frameLabel, -0.2},
                 {filterBtn, filterLabel, 0.2},
                 {sparkleBtn, sparkleLabel, 0.4}};
  for (const auto &column : columns) {
    const int centreX = qRound(w / 2.0 + column.offset * w);
    column.button->setGeometry(centreX - 28, 58, 56, 34);
    column.label->setGeometry(centreX - 40, 94, 80, 16);
  }

  for (QWidget *panel : {frameView, effectsView, sparkleView}) {
    panel->setGeometry(0, 300, w, 150);
    const auto buttons = panel->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    buttons.at(0)->setGeometry(8, 0, 80, 40);
    buttons.at(1)->setGeometry(w - 88, 0, 80, 40);
    panel->findChild<QLabel *>(QStringLiteral("panelTitle"))->setGeometry(90, 0, w - 180, 40);
  }
  for (QWidget *mainView : {frameMainView, effectMainView, sparkleMainView})
    mainView->setGeometry(0, 44, w, 80);
}

bool CameraViewController::openPhoto(const QString &path) {
  QString error;
  const Image photo = Image::fromFile(path, &error);
  if (photo.isNull()) {
    showAlert(this, tr("Can't Open Photo"), error, {tr("OK")});
    return false;
  }
  if (presentedViewController())
    return false;
  // The gallery path clears the frame flag before the editor opens.
  isFrame = false;
  return ScreenHandOff::open(QStringLiteral("ImageCropper"), this, photo);
}

void CameraViewController::dragEnterEvent(QDragEnterEvent *event) {
  if (!droppedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void CameraViewController::dropEvent(QDropEvent *event) {
  const QString path = droppedFile(event->mimeData());
  if (path.isEmpty())
    return;
  event->acceptProposedAction();
  // Open after the drop has finished, so the alert or the editor does not
  // appear inside the drag-and-drop machinery.
  QMetaObject::invokeMethod(
      this, [this, path] { openPhoto(path); }, Qt::QueuedConnection);
}

} // namespace parvello
