#pragma once

#include "pixels/Image.h"
#include "uikit/ViewController.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace parvello {

class CaptureButton;
class IconButton;
class ImageView;

// The root screen: the live preview in a 3:4 area under the top bar, the
// capture button and the gallery and panel buttons below it, the flash and
// camera-switch buttons above. A photo file dropped on it opens in the editor.
class CameraViewController : public ViewController {
  Q_OBJECT
public:
  explicit CameraViewController(QWidget *parent = nullptr);

  // The preview and the frame or sparkle image over it.
  QWidget *previewView = nullptr;
  ImageView *frameImgView = nullptr;
  QLabel *previewHint = nullptr;
  Image frameImage;
  // Whether a capture gets `frameImage` drawn in.
  bool isFrame = false;
  // Flash state, 0 to 2.
  int count = 0;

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
};

} // namespace parvello
