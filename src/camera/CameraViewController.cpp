/*
 * Builds and wires the camera screen's widgets; the strips and the capture itself are handled
 * elsewhere. The constructor creates the children and connects buttons and keys. viewDidLoad then
 * lays them out, starts the session with the preview as its output, sets up the frame watchdog,
 * and builds the strips last. A camera that is missing or has failed puts a hint over the preview
 * and re-enables the shutter. A dropped local file is opened through openPhoto only after the drop
 * has finished.
 */
#include "camera/CameraViewController.h"

#include "camera/CameraControls.h"
#include "camera/CameraPanel.h"
#include "camera/CameraPreviewView.h"
#include "camera/CaptureButton.h"
#include "camera/StillCamera.h"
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
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace parvello {

namespace {

// The first local file among dropped URLs, if any.
QString droppedFile(const QMimeData *mime) {
  // A null mime object or one without URLs gives an empty string, which every caller here treats
  // as no file.
  if (!mime || !mime->hasUrls())
    return {};
  // Remote URLs are skipped; the first local one wins even when others follow.
  for (const QUrl &url : mime->urls())
    if (url.isLocalFile())
      return url.toLocalFile();
  return {};
}

// The label stays hidden until showMessage sizes, places and shows it.
QLabel *makeMessageLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setFont(phone::font(13));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: "
                                      "10px; padding: 8px 14px; }")
                           .arg(phone::css(phone::deepScrim()), phone::css(phone::text())));
  label->hide();
  return label;
}

} // namespace

// previewHint_ and frameImgView_ are parented to previewView_, which is built before them because
// it is declared before them.
CameraViewController::CameraViewController(QWidget *parent)
    : ViewController(parent), previewView_(new CameraPreviewView(this)),
      previewHint_(new QLabel(previewView_)), frameImgView_(new ImageView(previewView_)),
      messageLabel_(makeMessageLabel(this)), messageTimer_(new QTimer(this)),
      flashBtn_(new IconButton(LineIcon::FlashOff, QString(), this)),
      rotateCamera_(new IconButton(LineIcon::CameraSwitch, QString(), this)),
      controls_(new CameraControls(this)) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, phone::background());
  setPalette(colours);
  // Without this, dragEnterEvent and dropEvent below would never be called.
  setAcceptDrops(true);

  previewView_->setObjectName(QStringLiteral("previewView"));
  // Without a live camera, the preview says how to bring a photo in.
  previewHint_->setFont(phone::font(13));
  previewHint_->setAlignment(Qt::AlignCenter);
  previewHint_->setWordWrap(true);
  previewHint_->setStyleSheet(phone::labelSheet(phone::hintText()));
  previewHint_->hide();
  // Single-shot, so each new message restarts the one countdown instead of stacking timers.
  messageTimer_->setSingleShot(true);
  connect(messageTimer_, &QTimer::timeout, messageLabel_, &QWidget::hide);

  flashBtn_->setToolTip(tr("Flash"));
  rotateCamera_->setToolTip(tr("Switch camera"));
  // Clicking the button runs the same handler as a tap, so the shortcut also clears the frame flag
  // before the picker opens.
  addKeyCommand(QKeySequence::Open, [this] { controls_->editBtn()->click(); });
  // A keyboard user's shutter.
  addKeyCommand(QKeySequence(Qt::Key_Space), [this] { controls_->captureBtn()->click(); });
  connectActions();
}

CameraViewController::~CameraViewController() = default;

void CameraViewController::connectActions() {
  connect(flashBtn_, &QAbstractButton::clicked, this, [this] { flashBtnTapped(); });
  connect(rotateCamera_, &QAbstractButton::clicked, this, [this] { rotateCameraTapped(); });
  connect(controls_->captureBtn(), &QAbstractButton::clicked, this, [this] { captureBtnAction(); });
  connect(controls_->editBtn(), &QAbstractButton::clicked, this, [this] {
    session_.setIsFrame(false);
    ScreenHandOff::open(QStringLiteral("PhotoPicker"), this);
  });
  // Frames and sparkles set the frame flag and looks clear it, so the flag follows the panel
  // opened last.
  const struct {
    IconButton *button;
    CameraPanel *panel;
    bool frame;
  } openers[] = {{controls_->frameBtn(), controls_->framesPanel(), true},
                 {controls_->filterBtn(), controls_->looksPanel(), false},
                 {controls_->sparkleBtn(), controls_->sparklesPanel(), true}};
  // Each lambda copies its own opener entry, since the array is gone once this method returns.
  for (const auto &opener : openers)
    connect(opener.button, &QAbstractButton::clicked, this,
            [this, opener] { openPanel(opener.panel, opener.frame); });
}

void CameraViewController::viewDidLoad() {
  // Look filters read this setting when they are made, so it is reset each time the view loads.
  Settings::setString(QStringLiteral("imgName"), QStringLiteral("Parvello1"));

  const DeviceProfile &device = DeviceProfile::current();
  const int w = width();
  // The preview is 3:4, as tall as 4/3 of the width: a width of 390 gives qRound(520.0) = 520.
  previewView_->setGeometry(0, device.cameraPreviewTopPt(), w, qRound(w * 1.3333333333333333));
  // Lowered so the buttons, hint and message stay above it.
  previewView_->lower();
  // Its own rect, so the overlay covers exactly the preview in the preview's coordinates.
  frameImgView_->setGeometry(previewView_->rect());
  previewView_->setFillMode(CameraPreviewView::FillMode::PreserveAspectRatioAndFill);
  previewHint_->setGeometry(previewView_->rect().adjusted(24, 0, -24, 0));
  session_.start(previewView_->frameInput(), this,
                 [this](const QString &reason) { cameraFailed(reason); });
  // The preview is seen while no other screen lies over it.
  session_.watchFrames([this] { return isVisible() && !presentedViewController(); });
  // With no camera at all no failure callback ever fires, so the hint is put up here.
  if (!session_.camera())
    cameraFailed(tr("No camera found — open a photo with Gallery or start with --camera FILE"));

  // The top bar fills the space between the safe area and the preview: a safe top of 47 and a
  // preview top of 100 give buttons 53 tall.
  const int barTop = device.safeTopPt();
  const int barHeight = device.cameraPreviewTopPt() - barTop;
  flashBtn_->setGeometry(8, barTop, 48, barHeight);
  // 8 from the right edge plus 48 wide, mirroring the flash button at x = 8.
  rotateCamera_->setGeometry(w - 56, barTop, 48, barHeight);
  // The artwork's icons where the assets have them; line icons otherwise.
  const struct {
    IconButton *button;
    const char *artwork;
  } artworks[] = {{flashBtn_, "flash-off"},
                  {controls_->editBtn(), "galleryEdit"},
                  {controls_->frameBtn(), "framesBtn"},
                  {controls_->filterBtn(), "filters"},
                  {controls_->sparkleBtn(), "effectIcon"}};
  for (const auto &entry : artworks)
    entry.button->setArtwork(Assets::image(QString::fromLatin1(entry.artwork)));
  // QRect::bottom() is the last row inside the preview, so +1 is the first row below it.
  controls_->layOut(size(), previewView_->geometry().bottom() + 1);
  // Built after the controls are laid out, so each panel's main view already has its place.
  buildStrips();
}

// Called both through the session's failure callback and directly from viewDidLoad.
void CameraViewController::cameraFailed(const QString &reason) {
  // A capture waiting for a frame from a failed camera gets none.
  controls_->captureBtn()->setEnabled(true);
  previewHint_->setText(reason);
  previewHint_->show();
  previewHint_->raise();
}

void CameraViewController::flashBtnTapped() {
  // Indexed by the Flash value cycleFlash returns, so the entries follow the enum order Off, On,
  // Auto.
  static const char *const kArtwork[] = {"flash-off", "flash", "auto-flash"};
  const QString artwork = QString::fromLatin1(kArtwork[int(session_.cycleFlash())]);
  flashBtn_->setArtwork(Assets::image(artwork));
  // The tooltip names the artwork shown, not a translated state.
  flashBtn_->setToolTip(tr("Flash: %1").arg(artwork));
}

// Gives a different message for no camera and for a camera with nothing to switch to; only the
// last case switches.
void CameraViewController::rotateCameraTapped() {
  StillCamera *camera = session_.camera();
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

// Empty as soon as the timer has hidden the label, even though the text remains.
QString CameraViewController::message() const {
  return messageLabel_->isVisible() ? messageLabel_->text() : QString();
}

void CameraViewController::showMessage(const QString &text) {
  messageLabel_->setText(text);
  // At most 300 wide and 20 in from each side: a width of 390 gives 300 placed at x = 45, a width
  // of 300 gives 260 at x = 20.
  const int w = qMin(width() - 40, 300);
  messageLabel_->setFixedWidth(w);
  messageLabel_->adjustSize();
  const QRect preview = previewView_->geometry();
  // Placed two thirds of the way down the preview.
  messageLabel_->move((width() - w) / 2, preview.y() + preview.height() * 2 / 3);
  messageLabel_->show();
  messageLabel_->raise();
  messageTimer_->start(kMessageMs);
}

// Returns false with nothing changed when the file can't be read (after an alert) or when another
// screen is already presented; otherwise the result of the hand-off to the cropper.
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
  session_.setIsFrame(false);
  return ScreenHandOff::open(QStringLiteral("ImageCropper"), this, photo);
}

void CameraViewController::dragEnterEvent(QDragEnterEvent *event) {
  // Not accepting here means no drop is offered for non-local or URL-less data.
  if (!droppedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void CameraViewController::dropEvent(QDropEvent *event) {
  const QString path = droppedFile(event->mimeData());
  if (path.isEmpty())
    return;
  // The drop is accepted before the photo is opened, so a file that later fails to open still
  // counts as dropped.
  event->acceptProposedAction();
  // Open after the drop has finished, so the alert or the editor does not
  // appear inside the drag-and-drop machinery.
  QMetaObject::invokeMethod(
      this, [this, path] { openPhoto(path); }, Qt::QueuedConnection);
}

} // namespace parvello
