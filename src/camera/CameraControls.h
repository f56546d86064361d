#pragma once

#include <QWidget>

class QLabel;

namespace parvello {

class CameraPanel;
class CaptureButton;
class IconButton;

// The camera screen's bottom area: the shutter, the Gallery, Frames, Filters
// and Sparkle buttons with their captions, and the three panels they open.
// An open panel slides over the buttons and the shutter shrinks between its
// Cancel and Done.
class CameraControls : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPanelAnimationMs = 300;

  explicit CameraControls(QWidget *screen);

  CaptureButton *captureBtn() const { return captureBtn_; }
  IconButton *editBtn() const { return editBtn_; }
  IconButton *frameBtn() const { return frameBtn_; }
  IconButton *filterBtn() const { return filterBtn_; }
  IconButton *sparkleBtn() const { return sparkleBtn_; }
  QLabel *editLabel() const { return editLabel_; }
  QLabel *frameLabel() const { return frameLabel_; }
  QLabel *filterLabel() const { return filterLabel_; }
  QLabel *sparkleLabel() const { return sparkleLabel_; }
  CameraPanel *framesPanel() const { return framesPanel_; }
  CameraPanel *looksPanel() const { return looksPanel_; }
  CameraPanel *sparklesPanel() const { return sparklesPanel_; }

  // Takes the space under a preview ending at `previewBottom` on a screen
  // `size` big, at least enough for the shutter and the captions; on short
  // screens it overlaps the preview's lower edge on a translucent band.
  void layOut(const QSize &screen, int previewBottom);

  // Slides `panel` over the buttons, or back down.
  void openPanel(CameraPanel *panel);
  void closePanel(CameraPanel *panel);

private:
  // The buttons and captions an open panel covers.
  QList<QWidget *> panelButtons() const;
  void animate(CameraPanel *panel, const QRect &panelFrame, const QRect &captureFrame);

  CaptureButton *captureBtn_;
  IconButton *editBtn_;
  IconButton *frameBtn_;
  IconButton *filterBtn_;
  IconButton *sparkleBtn_;
  QLabel *editLabel_;
  QLabel *frameLabel_;
  QLabel *filterLabel_;
  QLabel *sparkleLabel_;
  CameraPanel *framesPanel_;
  CameraPanel *looksPanel_;
  CameraPanel *sparklesPanel_;
};

} // namespace parvello
