#include "camera/CameraPreviewView.h"

#include "pixels/BitmapContext.h"
#include "pixels/CoverFit.h"
#include "uikit/PhoneStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <mutex>

namespace parvello {

// The preview's link in the chain. It lives as long as any stage still links
// to it, so it must not touch the view except on the main thread.
class CameraPreviewView::Input : public FrameInput, public std::enable_shared_from_this<Input> {
public:
  explicit Input(CameraPreviewView *view) : view_(view) {}

  void setTarget(const QSize &sizePx, FillMode mode) {
    std::lock_guard lock(mutex_);
    sizePx_ = sizePx;
    mode_ = mode;
  }
  FillMode mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
  }

  void newFrameReady(const Image &frame) override {
    QSize sizePx;
    FillMode mode;
    {
      std::lock_guard lock(mutex_);
      sizePx = sizePx_;
      mode = mode_;
    }
    QImage shown = fit(frame, sizePx, mode);
    if (shown.isNull())
      return;
    {
      std::lock_guard lock(mutex_);
      const bool posted = !waiting_.isNull();
      waiting_ = std::move(shown);
      if (posted)
        return;
    }
    // One delivery on its way at a time: it takes whatever is newest then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = shared_from_this()] {
          CameraPreviewView *view = self->view_;
          if (!view)
            return;
          QImage next;
          {
            std::lock_guard lock(self->mutex_);
            next.swap(self->waiting_);
          }
          view->showFrame(next);
        },
        Qt::QueuedConnection);
  }

private:
  // The part of `frame` the view shows, at the view's pixel size, in a
  // pooled picture: once the view has shown the next frame, the one after
  // is drawn into this picture again.
  static QImage fit(const Image &frame, const QSize &sizePx, FillMode mode) {
    if (frame.isNull() || sizePx.isEmpty())
      return {};
    const QSize whole = frame.sizePx();
    QSize out = sizePx;
    QRectF placed(QPointF(0, 0), QSizeF(out));
    if (mode == FillMode::PreserveAspectRatioAndFill) {
      placed = CoverFit::rect(QSizeF(whole), QSizeF(out)); // the overflow is cut off
    } else if (mode == FillMode::PreserveAspectRatio) {
      out = whole.scaled(sizePx, Qt::KeepAspectRatio);
      placed = QRectF(QPointF(0, 0), QSizeF(out));
    }
    if (out.isEmpty())
      return {};
    BitmapContext bitmap(out);
    bitmap.drawImage(frame, placed);
    return bitmap.image().qimage();
  }

  // Read on the main thread only (in the posted work), written once.
  QPointer<CameraPreviewView> view_;
  mutable std::mutex mutex_;
  QSize sizePx_;
  FillMode mode_ = FillMode::PreserveAspectRatio;
  QImage waiting_;
};

CameraPreviewView::CameraPreviewView(QWidget *parent)
    : QWidget(parent), input_(std::make_shared<Input>(this)),
      dissolveAnimation_(new QVariantAnimation(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  dissolveAnimation_->setStartValue(1.0);
  dissolveAnimation_->setEndValue(0.0);
  dissolveAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
  connect(dissolveAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
    dissolve_ = v.toReal();
    update();
  });
  connect(dissolveAnimation_, &QVariantAnimation::finished, this, [this] {
    dissolve_ = 0;
    dissolveFrom_ = QImage();
    update();
  });
}

CameraPreviewView::~CameraPreviewView() = default;

std::shared_ptr<FrameInput> CameraPreviewView::frameInput() const {
  return input_;
}

CameraPreviewView::FillMode CameraPreviewView::fillMode() const {
  return input_->mode();
}

void CameraPreviewView::setFillMode(FillMode mode) {
  input_->setTarget((QSizeF(size()) * devicePixelRatioF()).toSize(), mode);
}

void CameraPreviewView::updateTargetSize() {
  input_->setTarget((QSizeF(size()) * devicePixelRatioF()).toSize(), input_->mode());
}

void CameraPreviewView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  updateTargetSize();
}

void CameraPreviewView::transitionWithCrossDissolve(int durationMs,
                                                    const std::function<void()> &change) {
  dissolveAnimation_->stop();
  // Dissolve from exactly what is on screen now, mid-dissolve included.
  QImage from = frame_;
  if (!dissolveFrom_.isNull() && dissolve_ > 0 && !from.isNull()) {
    QPainter painter(&from);
    painter.setOpacity(dissolve_);
    painter.drawImage(QRectF(from.rect()), dissolveFrom_);
  }
  dissolveFrom_ = from;
  dissolve_ = 1;
  if (change)
    change();
  dissolveAnimation_->setDuration(durationMs);
  dissolveAnimation_->start();
}

bool CameraPreviewView::isTransitioning() const {
  return dissolveAnimation_->state() == QAbstractAnimation::Running;
}

void CameraPreviewView::showFrame(const QImage &frame) {
  if (frame.isNull())
    return;
  frame_ = frame;
  ++framesShown_;
  // A frame made for another size (the view moved to a screen of another
  // density, or was resized meanwhile): the next ones get the right size.
  if (frame.size() != (QSizeF(size()) * devicePixelRatioF()).toSize())
    updateTargetSize();
  update();
}

void CameraPreviewView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), phone::previewBackground());
  auto placed = [this](const QImage &picture) {
    const QSizeF sizePt = QSizeF(picture.size()) / devicePixelRatioF();
    return QRectF(QPointF((width() - sizePt.width()) / 2, (height() - sizePt.height()) / 2),
                  sizePt);
  };
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (!frame_.isNull())
    painter.drawImage(fillMode() == FillMode::PreserveAspectRatio ? placed(frame_) : QRectF(rect()),
                      frame_);
  if (!dissolveFrom_.isNull() && dissolve_ > 0) {
    painter.setOpacity(dissolve_);
    painter.drawImage(fillMode() == FillMode::PreserveAspectRatio ? placed(dissolveFrom_)
                                                                  : QRectF(rect()),
                      dissolveFrom_);
  }
}

} // namespace parvello
