#include "uikit/ShadowView.h"

#include "services/DeviceProfile.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace parvello {

ShadowView::ShadowView(QWidget *parent) : QWidget(parent) {}

void ShadowView::setBackgroundColor(const QColor &color) {
  background_ = color;
  update();
}

void ShadowView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  applyLook();
}

void ShadowView::applyLook() {
  cornerRadius_ = kCornerRadius;
  shadowOffset_ = kShadowOffset;
  shadowRadius_ = kShadowRadius;
  shadowOpacity_ = kShadowOpacity;
  shadowPath_ = QPainterPath();
  shadowPath_.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  rasterizes_ = true;
  rasterizationScale_ = DeviceProfile::current().scale;
  // The effect renders the view into a bitmap and draws the blurred shadow
  // of its shape under it, outside the view's own rectangle.
  if (!shadow_) {
    shadow_ = new QGraphicsDropShadowEffect(this);
    setGraphicsEffect(shadow_);
  }
  QColor colour = shadowColor();
  colour.setAlphaF(float(shadowOpacity_));
  shadow_->setColor(colour);
  shadow_->setOffset(shadowOffset_);
  // A layer's shadow radius is about half the blur's full extent.
  shadow_->setBlurRadius(2 * shadowRadius_);
  ++applications_;
  update();
}

void ShadowView::paintEvent(QPaintEvent *) {
  if (background_.alpha() == 0)
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Square until the look is applied, rounded after.
  if (shadowPath_.isEmpty())
    painter.fillRect(rect(), background_);
  else
    painter.fillPath(shadowPath_, background_);
}

} // namespace parvello
