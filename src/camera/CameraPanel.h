#pragma once

#include <QWidget>

class QPushButton;

namespace parvello {

class ThumbnailStrip;

// One of the camera screen's three panels (frames, looks, sparkles): a strip
// on top, Cancel and Done to either side of the shutter. Closed, it waits
// below the controls.
class CameraPanel : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 150;

  CameraPanel(const QString &title, QWidget *controls);

  // Where the strip goes.
  QWidget *mainView() const { return mainView_; }
  QPushButton *cancelButton() const { return cancelButton_; }
  QPushButton *doneButton() const { return doneButton_; }
  // The strip, once the screen has set it up.
  ThumbnailStrip *strip() const { return strip_; }
  void setStrip(ThumbnailStrip *strip) { strip_ = strip; }

  // The frames of the panel open and closed, in the controls' coordinates.
  QRect openFrame() const;
  QRect closedFrame() const;
  // Lays the panel out closed across a controls area `width` wide.
  void layOut(int width);

Q_SIGNALS:
  // Cancel or Done was tapped.
  void closeRequested();

private:
  int fullHeight() const;

  QWidget *mainView_;
  QPushButton *cancelButton_;
  QPushButton *doneButton_;
  ThumbnailStrip *strip_ = nullptr;
};

} // namespace parvello
