#pragma once

#include "pixels/Image.h"
#include "uikit/ViewController.h"

#include <QStringList>
#include <memory>

class QAbstractButton;
class QLabel;
class QPushButton;
class QTimer;

namespace parvello {

class CameraPreviewView;
class CaptureButton;
class FixedLookFilter;
class FrameFilter;
class IconButton;
class ImageView;
class SkinSmoothingFrameFilter;
class StillCamera;
class ThumbnailStrip;
class ThumbnailStripButton;

// The root screen: the live preview in a 3:4 area under the top bar, the
// capture button and the gallery and panel buttons below it, the flash and
// camera-switch buttons above. The preview shows the camera through a look
// and skin smoothing; a frame or sparkle picture can lie over it. A photo
// file dropped on it opens in the editor.
class CameraViewController : public ViewController {
  Q_OBJECT
public:
  explicit CameraViewController(QWidget *parent = nullptr);
  ~CameraViewController() override;

  // The live camera; none when no camera could be opened.
  std::unique_ptr<StillCamera> camera;
  // The look stage: a placeholder until the first look is chosen, then a
  // FixedLookFilter or a PassThroughFilter in front of the smoothing.
  std::shared_ptr<FrameFilter> filter;
  // The smoothing stage, also where captures are taken from.
  std::shared_ptr<SkinSmoothingFrameFilter> smoothingFilter;
  // The look filter made last for a look thumbnail (a thumbnail stored by an
  // earlier start needs none).
  std::shared_ptr<FixedLookFilter> thumbnailLookFilter;

  // The preview and the frame or sparkle image over it.
  CameraPreviewView *previewView = nullptr;
  ImageView *frameImgView = nullptr;
  QLabel *previewHint = nullptr;
  Image frameImage;
  // Set as the panels open and the strips choose; captures follow what the
  // preview shows instead (see captureBtnAction).
  bool isFrame = false;
  // Flash state, 0 to 2.
  int count = 0;

  QStringList frameArray;
  QStringList frameThumbsArray;
  ThumbnailStrip *frameScrollView = nullptr;
  ThumbnailStrip *filterScrollView = nullptr;
  ThumbnailStrip *overlayScrollView = nullptr;

  // Layout outlets.
  IconButton *flashBtn = nullptr;
  IconButton *rotateCamera = nullptr;
  CaptureButton *captureBtn = nullptr;
  IconButton *editBtn = nullptr;
  IconButton *frameBtn = nullptr;
  IconButton *filterBtn = nullptr;
  IconButton *sparkleBtn = nullptr;
  QLabel *editLabel = nullptr;
  QLabel *frameLabel = nullptr;
  QLabel *filterLabel = nullptr;
  QLabel *sparkleLabel = nullptr;
  // The bottom area that holds the capture button, the panel buttons and the
  // three panels (closed panels wait below its bottom edge).
  QWidget *controlsView = nullptr;
  QWidget *frameView = nullptr;
  QWidget *effectsView = nullptr;
  QWidget *sparkleView = nullptr;
  QWidget *frameMainView = nullptr;
  QWidget *effectMainView = nullptr;
  QWidget *sparkleMainView = nullptr;
  QPushButton *frameCancelButton = nullptr;
  QPushButton *frameDoneButton = nullptr;
  QPushButton *filterCancelButton = nullptr;
  QPushButton *filterDoneButton = nullptr;
  QPushButton *glitterCancelButton = nullptr;
  QPushButton *glitterDoneButton = nullptr;

  void viewDidLoad() override;

  // Re-links the live chain: camera -> filter -> smoothing -> preview.
  void relinkFilterChain();

  // Actions of the controls (the buttons are wired to them).
  void flashBtnTapped(QObject *sender = nullptr);
  void rotateCameraTapped(QObject *sender = nullptr);
  void frameBtnTapped(QObject *sender = nullptr);
  void filterBtnTapped(QObject *sender = nullptr);
  void sparkleBtnTapped(QObject *sender = nullptr);
  void frameCancel(QObject *sender = nullptr);
  void frameDone(QObject *sender = nullptr);
  void filterCancel(QObject *sender = nullptr);
  void filterDone(QObject *sender = nullptr);
  void glitterCancel(QObject *sender = nullptr);
  void glitterDone(QObject *sender = nullptr);
  void framebuttonTapped(ThumbnailStripButton *sender);
  void FilterButtonTapped(ThumbnailStripButton *sender);
  void overlayButtonTapped(ThumbnailStripButton *sender);
  void captureBtnAction(QObject *sender = nullptr);

  // The short message over the preview (the shutter without a camera, a
  // capture that failed); empty when none is shown.
  QString message() const;

  // Panel animations and the look transition.
  static constexpr int kPanelAnimationMs = 300;
  static constexpr int kLookDissolveMs = 300;
  static constexpr int kMessageMs = 2500;

  // Opens a photo file in the editor as the gallery does with a picked photo;
  // a file that can't be read gets an alert and nothing else changes.
  bool openPhoto(const QString &path);

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  QWidget *makePanel(const QString &title, QWidget **mainView, QPushButton **cancel,
                     QPushButton **done);
  void layoutControls();
  void connectActions();
  void setUpCamera();
  void buildStrips();
  Image lookThumbnail(int index);
  void openPanel(QWidget *panel);
  void closePanel(QWidget *panel);
  void animatePanel(QWidget *panel, const QRect &panelFrame, const QRect &captureFrame);
  void chooseOverlay(const QStringList &names, int tag);
  void showMessage(const QString &text);
  void cameraFailed(const QString &reason);

  QLabel *messageLabel_ = nullptr;
  QTimer *messageTimer_ = nullptr;
};

} // namespace parvello
