#pragma once

#include "pixels/Image.h"
#include "uikit/ShadowView.h"
#include "uikit/ViewController.h"

class QLabel;

namespace parvello {

class IconButton;
class ImageView;

// The preview after a capture: the photo in a 3:4 box near the top, with save,
// share, edit and back to the camera.
class SaveViewController : public ViewController {
  Q_OBJECT
public:
  explicit SaveViewController(QWidget *parent = nullptr);

  // The captured photo; set before the screen is presented.
  Image selectedImg;

  // The photo's box: a card with rounded corners and a shadow.
  ShadowView *containerView = nullptr;
  ImageView *containerImgView = nullptr;
  // The photo's size in pixels, under it.
  QLabel *sizeLabel = nullptr;

  // Layout outlets.
  IconButton *backButton = nullptr;
  IconButton *editButton = nullptr;
  IconButton *saveButton = nullptr;
  IconButton *shareButton = nullptr;

  void viewDidLoad() override;
  // Closing the window with the capture unsaved asks as Back does.
  QWidget *askBeforeClosing(const std::function<void()> &close) override;
  // The capture is in the photo library.
  bool isSaved() const { return saved_; }

  // Back to the camera; an unsaved capture is dropped only once the user
  // says so.
  void backBtn(QObject *sender = nullptr);
  void shareBtn(QObject *sender = nullptr);
  void saveBtn(QObject *sender = nullptr);
  void editBtn(QObject *sender = nullptr);

private:
  void layoutButtons(int areaTop);
  QWidget *askToDiscard(QWidget *screen, std::function<void()> discard);

  bool saved_ = false;
};

} // namespace parvello
