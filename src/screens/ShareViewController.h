#pragma once

#include "pixels/Image.h"
#include "uikit/ViewController.h"

class QLabel;

namespace parvello {

class IconButton;
class ImageView;

// The screen after the editor: the finished picture with save and share, and
// back to the editor, which waits underneath unchanged.
class ShareViewController : public ViewController {
  Q_OBJECT
public:
  explicit ShareViewController(QWidget *parent = nullptr);

  // The flattened picture; set before the screen is presented.
  Image finalImage;
  void setFinalImage(const Image &image) { finalImage = image; }

  // Layout outlets.
  ImageView *finalImageVIew = nullptr;
  IconButton *backButton = nullptr;
  IconButton *saveButton = nullptr;
  IconButton *shareButton = nullptr;
  QLabel *titleLabel = nullptr;
  // The picture's size in pixels, under it.
  QLabel *sizeLabel = nullptr;

  void viewDidLoad() override;

  void backBtn(QObject *sender = nullptr);
  void saveBtn(QObject *sender = nullptr);
  void shareBtn(QObject *sender = nullptr);
  // Reports a save: the new file, or the reason it failed.
  void imageDidFinishSaving(const QString &path, const QString &error);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void layoutViews();
};

} // namespace parvello
