#pragma once

#include "camera/CameraSession.h"
#include "pixels/Image.h"
#include "uikit/ViewController.h"

class QLabel;
class QTimer;

namespace parvello {

class CameraControls;
class CameraPanel;
class CameraPreviewView;
class IconButton;
class ImageView;
class ThumbnailStripButton;

// The root screen: the live preview in a 3:4 area under the top bar, the
// controls below it (CameraControls: the shutter, the gallery and panel
// buttons, the panels), the flash and camera-switch buttons above. The
// preview shows the camera through a look and skin smoothing; a frame or
// sparkle picture can lie over it. The camera and what was chosen live in
// CameraSession. A photo file dropped on it opens in the editor.
class CameraViewController : public ViewController {
  Q_OBJECT
public:
  explicit CameraViewController(QWidget *parent = nullptr);
  ~CameraViewController() override;

  CameraSession &session() { return session_; }
  const CameraSession &session() const { return session_; }

  // The preview and the frame or sparkle picture over it.
  CameraPreviewView *previewView() const { return previewView_; }
  ImageView *frameImgView() const { return frameImgView_; }
  // What the preview says when it has no camera.
  QLabel *previewHint() const { return previewHint_; }
  IconButton *flashBtn() const { return flashBtn_; }
  IconButton *rotateCamera() const { return rotateCamera_; }
  CameraControls *controls() const { return controls_; }

  void viewDidLoad() override;

  // Actions of the controls (the buttons are wired to them).
  void flashBtnTapped();
  void rotateCameraTapped();
  void captureBtnAction();
  void framebuttonTapped(ThumbnailStripButton *sender);
  void FilterButtonTapped(ThumbnailStripButton *sender);
  void overlayButtonTapped(ThumbnailStripButton *sender);

  // The short message over the preview (the shutter without a camera, a
  // capture that failed); empty when none is shown.
  QString message() const;

  // The look transition and how long a message shows.
  static constexpr int kLookDissolveMs = 300;
  static constexpr int kMessageMs = 2500;

  // Opens a photo file in the editor as the gallery does with a picked photo;
  // a file that can't be read gets an alert and nothing else changes.
  bool openPhoto(const QString &path);

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void connectActions();
  void buildStrips();
  Image lookThumbnail(int index);
  // Opens a panel; `frame` is what the flag takes (frames and sparkles).
  void openPanel(CameraPanel *panel, bool frame);
  // Lays the picture `tag` of `names` over the preview once it is loaded.
  void chooseOverlay(const QStringList &names, int tag);
  void showMessage(const QString &text);
  void cameraFailed(const QString &reason);

  CameraSession session_;
  CameraPreviewView *previewView_;
  QLabel *previewHint_;
  ImageView *frameImgView_;
  QLabel *messageLabel_;
  QTimer *messageTimer_;
  IconButton *flashBtn_;
  IconButton *rotateCamera_;
  CameraControls *controls_;
  // Counts the overlay choices; a picture still loading for an older one is
  // not shown.
  quint64 overlayChoice_ = 0;
};

} // namespace parvello
