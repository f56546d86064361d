#pragma once

#include "camera/FrameInput.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class QVariantAnimation;

namespace parvello {

// The live chain's preview: the end of the chain shows here. Frames arrive on
// the worker thread, are reduced there to what the view shows (at the
// window's pixel density) and reach the view on the main thread; while the
// view has not taken a frame yet, a newer one replaces it, so the main thread
// never falls behind.
class CameraPreviewView : public QWidget {
  Q_OBJECT
public:
  enum class FillMode {
    Stretch,                   // the frame stretched over the view
    PreserveAspectRatio,       // the whole frame, with bars
    PreserveAspectRatioAndFill // the view filled, the overflow cut off
  };

  explicit CameraPreviewView(QWidget *parent = nullptr);
  ~CameraPreviewView() override;

  // What the chain links to.
  std::shared_ptr<FrameInput> frameInput() const;

  FillMode fillMode() const;
  void setFillMode(FillMode mode);

  // Runs `change` and dissolves from what the view showed before into what it
  // shows after, over `durationMs`.
  void transitionWithCrossDissolve(int durationMs, const std::function<void()> &change);
  bool isTransitioning() const;

  // The picture on show (at the view's pixel size), and how many were shown.
  const QImage &displayedFrame() const { return frame_; }
  quint64 framesShown() const { return framesShown_; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  class Input;

  void showFrame(const QImage &frame);
  void updateTargetSize();

  std::shared_ptr<Input> input_;
  QImage frame_;
  QImage dissolveFrom_;
  qreal dissolve_ = 0; // opacity of dissolveFrom_
  QVariantAnimation *dissolveAnimation_;
  quint64 framesShown_ = 0;
};

} // namespace parvello
