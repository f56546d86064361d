#include "camera/CameraViewController.h"

#include "camera/CameraFilterPipeline.h"
#include "camera/CameraPreviewView.h"
#include "camera/CaptureButton.h"
#include "camera/FixedLookFilter.h"
#include "camera/PassThroughFilter.h"
#include "camera/SkinSmoothingFrameFilter.h"
#include "camera/StillCamera.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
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
#include <QTimer>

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

CameraViewController::CameraViewController(QWidget *parent)
    : ViewController(parent), frameArray(Catalogues::frameArray()),
      frameThumbsArray(Catalogues::frameThumbsArray()) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, phone::background());
  setPalette(colours);
  setAcceptDrops(true);

  filter = std::make_shared<PassThroughFilter>();
  smoothingFilter = std::make_shared<SkinSmoothingFrameFilter>();
  thumbnailLookFilter = std::make_shared<FixedLookFilter>();

  previewView = new CameraPreviewView(this);
  previewView->setObjectName(QStringLiteral("previewView"));
  // Without a live camera, the preview says how to bring a photo in.
  previewHint = new QLabel(previewView);
  previewHint->setFont(phone::font(13));
  previewHint->setAlignment(Qt::AlignCenter);
  previewHint->setWordWrap(true);
  previewHint->setStyleSheet(phone::labelSheet(phone::hintText()));
  previewHint->hide();
  frameImgView = new ImageView(previewView);
  messageLabel_ = new QLabel(this);
  messageLabel_->setFont(phone::font(13));
  messageLabel_->setAlignment(Qt::AlignCenter);
  messageLabel_->setWordWrap(true);
  messageLabel_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: "
                                              "10px; padding: 8px 14px; }")
                                   .arg(phone::css(phone::deepScrim()), phone::css(phone::text())));
  messageLabel_->hide();
  messageTimer_ = new QTimer(this);
  messageTimer_->setSingleShot(true);
  connect(messageTimer_, &QTimer::timeout, messageLabel_, &QWidget::hide);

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
  // The shutter stays in front of an open panel, between its Cancel and Done.
  captureBtn->raise();
  connectActions();
}

CameraViewController::~CameraViewController() = default;

void CameraViewController::connectActions() {
  connect(flashBtn, &QAbstractButton::clicked, this, [this] { flashBtnTapped(flashBtn); });
  connect(rotateCamera, &QAbstractButton::clicked, this,
          [this] { rotateCameraTapped(rotateCamera); });
  connect(captureBtn, &QAbstractButton::clicked, this, [this] { captureBtnAction(captureBtn); });
  connect(frameBtn, &QAbstractButton::clicked, this, [this] { frameBtnTapped(frameBtn); });
  connect(filterBtn, &QAbstractButton::clicked, this, [this] { filterBtnTapped(filterBtn); });
  connect(sparkleBtn, &QAbstractButton::clicked, this, [this] { sparkleBtnTapped(sparkleBtn); });
  const struct {
    QPushButton *button;
    void (CameraViewController::*action)(QObject *);
  } panelButtons[] = {{frameCancelButton, &CameraViewController::frameCancel},
                      {frameDoneButton, &CameraViewController::frameDone},
                      {filterCancelButton, &CameraViewController::filterCancel},
                      {filterDoneButton, &CameraViewController::filterDone},
                      {glitterCancelButton, &CameraViewController::glitterCancel},
                      {glitterDoneButton, &CameraViewController::glitterDone}};
  for (const auto &entry : panelButtons)
    connect(entry.button, &QAbstractButton::clicked, this,
            [this, entry] { (this->*entry.action)(entry.button); });
}

QWidget *CameraViewController::makePanel(const QString &title, QWidget **mainView,
                                         QPushButton **cancel, QPushButton **done) {
  auto *panel = new QWidget(controlsView);
  panel->setObjectName(QStringLiteral("cameraPanel"));
  panel->setAttribute(Qt::WA_StyledBackground, true);
  panel->setStyleSheet(phone::backgroundSheet(QStringLiteral("#cameraPanel"), phone::panel()));
  panel->setAccessibleName(title);
  *cancel = makeTextButton(tr("Cancel"), false, panel);
  *done = makeTextButton(tr("Done"), true, panel);
  *mainView = new QWidget(panel);
  return panel;
}

void CameraViewController::viewDidLoad() {
  Settings::setString(QStringLiteral("imgName"), QStringLiteral("Parvello1"));

  camera = CameraFilterPipeline::makeStillCamera();
  if (camera) {
    camera->setHorizontallyMirrorFrontFacingCamera(true);
    connect(camera.get(), &StillCamera::failed, this, &CameraViewController::cameraFailed);
  }
  smoothingFilter->setDistanceNormalizationFactor(0.5f);
  if (camera)
    camera->addTarget(smoothingFilter);

  const DeviceProfile &device = DeviceProfile::current();
  const int w = width();
  previewView->setGeometry(0, device.cameraPreviewTopPt(), w, qRound(w * 1.3333333333333333));
  previewView->lower();
  smoothingFilter->addTarget(previewView->frameInput());
  frameImgView->setGeometry(previewView->rect());
  previewView->setFillMode(CameraPreviewView::FillMode::PreserveAspectRatioAndFill);
  previewHint->setGeometry(previewView->rect().adjusted(24, 0, -24, 0));
  if (camera)
    camera->startCameraCapture();
  else
    cameraFailed(tr("No camera found — open a photo with Gallery or start with --camera FILE"));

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
  buildStrips();
}

void CameraViewController::cameraFailed(const QString &reason) {
  // A capture waiting for a frame from a failed camera gets none.
  captureBtn->setEnabled(true);
  previewHint->setText(reason);
  previewHint->show();
  previewHint->raise();
}

void CameraViewController::relinkFilterChain() {
  if (camera) {
    camera->removeAllTargets();
    camera->addTarget(filter);
  }
  filter->addTarget(smoothingFilter);
  smoothingFilter->addTarget(previewView->frameInput());
}

void CameraViewController::flashBtnTapped(QObject *) {
  static const struct {
    const char *artwork;
    QCamera::TorchMode torch;
  } states[] = {{"flash-off", QCamera::TorchOff},
                {"flash", QCamera::TorchOn},
                {"auto-flash", QCamera::TorchAuto}};
  if (count < 0 || count > 2)
    return;
  count = (count + 1) % 3;
  flashBtn->setArtwork(Assets::image(QString::fromLatin1(states[count].artwork)));
  flashBtn->setToolTip(tr("Flash: %1").arg(QString::fromLatin1(states[count].artwork)));
  if (camera)
    camera->source()->setTorchMode(states[count].torch);
}

void CameraViewController::rotateCameraTapped(QObject *) {
  if (!camera) {
    showMessage(tr("No camera to switch"));
    return;
  }
  if (!camera->canRotateCamera()) {
    showMessage(tr("There is no other camera to switch to"));
    return;
  }
  camera->rotateCamera();
}

QString CameraViewController::message() const {
  return messageLabel_->isVisible() ? messageLabel_->text() : QString();
}

void CameraViewController::showMessage(const QString &text) {
  messageLabel_->setText(text);
  const int w = qMin(width() - 40, 300);
  messageLabel_->setFixedWidth(w);
  messageLabel_->adjustSize();
  const QRect preview = previewView->geometry();
  messageLabel_->move((width() - w) / 2, preview.y() + preview.height() * 2 / 3);
  messageLabel_->show();
  messageLabel_->raise();
  messageTimer_->start(kMessageMs);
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

  // Closed panels wait below the controls; an open one has its strip on top
  // and Cancel and Done to either side of the shutter.
  for (QWidget *panel : {frameView, effectsView, sparkleView}) {
    panel->setGeometry(0, 300, w, 150);
    const auto buttons = panel->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    buttons.at(0)->setGeometry(8, 95, 80, 40);
    buttons.at(1)->setGeometry(w - 88, 95, 80, 40);
  }
  for (QWidget *mainView : {frameMainView, effectMainView, sparkleMainView})
    mainView->setGeometry(0, 2, w, 80);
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
