/*
 * Lays out and animates the camera screen's bottom bar. layOut sizes the bar from the screen and
 * preview, and the panel and shutter frames are derived from its current width and height. Opening
 * a panel hides the four buttons and their captions, slides the panel up and shrinks the shutter
 * in one animation group. Each panel's closeRequested signal reverses this. Positions are fixed
 * point offsets from the bar's top, centred on fractions of its width.
 */
#include "camera/CameraControls.h"

#include "camera/CameraPanel.h"
#include "camera/CaptureButton.h"
#include "uikit/IconButton.h"
#include "uikit/PhoneStyle.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace parvello {

namespace {

QLabel *makeCaption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setFont(phone::font(11));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setStyleSheet(phone::labelSheet(phone::iconTint()));
  return label;
}

// The shutter with no panel open, and between an open panel's Cancel and
// Done.
QRect shutterFrame(int width, bool panelOpen) {
  // Worked example: a width of 375 gives a closed shutter of 70x70 at x 152, y 45, and an
  // open-panel shutter of 60x60 at x 157, y 85. Both are centred on x 187.
  return panelOpen ? QRect(width / 2 - 30, 85, 60, 60) : QRect(width / 2 - 35, 45, 70, 70);
}

} // namespace

CameraControls::CameraControls(QWidget *screen)
    : QWidget(screen), captureBtn_(new CaptureButton(this)),
      editBtn_(new IconButton(LineIcon::Gallery, QString(), this)),
      frameBtn_(new IconButton(LineIcon::Frames, QString(), this)),
      filterBtn_(new IconButton(LineIcon::Filters, QString(), this)),
      sparkleBtn_(new IconButton(LineIcon::Sparkle, QString(), this)),
      editLabel_(makeCaption(tr("Gallery"), this)), frameLabel_(makeCaption(tr("Frames"), this)),
      filterLabel_(makeCaption(tr("Filters"), this)),
      sparkleLabel_(makeCaption(tr("Sparkle"), this)),
      framesPanel_(new CameraPanel(tr("Frames"), this)),
      looksPanel_(new CameraPanel(tr("Filters"), this)),
      sparklesPanel_(new CameraPanel(tr("Sparkle"), this)) {
  setObjectName(QStringLiteral("controlsView"));
  setAttribute(Qt::WA_StyledBackground, true);
  editBtn_->setToolTip(tr("Pick a photo (Ctrl+O)"));
  // The shutter stays in front of an open panel, between its Cancel and Done.
  captureBtn_->raise();
  for (CameraPanel *panel : {framesPanel_, looksPanel_, sparklesPanel_})
    connect(panel, &CameraPanel::closeRequested, this, [this, panel] { closePanel(panel); });
}

void CameraControls::layOut(const QSize &screen, int previewBottom) {
  const int w = screen.width();
  // The bar fills everything below the preview but is at least 160 points tall. For example, on an
  // 812-point screen with the preview ending at 700, it gets 160 points starting at y 652,
  // overlapping the preview by 48.
  const int controlsHeight = qMax(screen.height() - previewBottom, 160);
  setGeometry(0, screen.height() - controlsHeight, w, controlsHeight);
  // Only when the bar overlaps the preview does it take the translucent colour, so the preview's
  // lower edge shows through.
  const bool overlapsPreview = y() < previewBottom;
  setStyleSheet(
      phone::backgroundSheet(QStringLiteral("#controlsView"),
                             overlapsPreview ? phone::translucentBar() : phone::background()));

  captureBtn_->setGeometry(shutterFrame(w, false));
  const struct {
    IconButton *button;
    QLabel *label;
    qreal offset;
  } columns[] = {{editBtn_, editLabel_, -0.4},
                 {frameBtn_, frameLabel_, -0.2},
                 {filterBtn_, filterLabel_, 0.2},
                 {sparkleBtn_, sparkleLabel_, 0.4}};
  for (const auto &column : columns) {
    // Columns are centred at 10%, 30%, 70% and 90% of the width, leaving the middle to the
    // shutter. For a width of 375 this gives 38, 113, 263 and 338.
    const int centreX = qRound(w / 2.0 + column.offset * w);
    column.button->setGeometry(centreX - 28, 58, 56, 34);
    column.label->setGeometry(centreX - 40, 94, 80, 16);
  }
  for (CameraPanel *panel : {framesPanel_, looksPanel_, sparklesPanel_})
    panel->layOut(w);
}

QList<QWidget *> CameraControls::panelButtons() const {
  return {editBtn_,   editLabel_,   frameBtn_,   frameLabel_,
          filterBtn_, filterLabel_, sparkleBtn_, sparkleLabel_};
}

void CameraControls::openPanel(CameraPanel *panel) {
  for (QWidget *control : panelButtons())
    control->hide();
  // The panel's open frame spans the bar's full height from its top edge.
  animate(panel, panel->openFrame(), shutterFrame(width(), true));
}

void CameraControls::closePanel(CameraPanel *panel) {
  for (QWidget *control : panelButtons())
    control->show();
  animate(panel, panel->closedFrame(), shutterFrame(width(), false));
}

void CameraControls::animate(CameraPanel *panel, const QRect &panelFrame,
                             const QRect &captureFrame) {
  // The group is parented here and deleted when it stops. Only end values are set, so each slide
  // starts from the widget's current geometry, including mid-slide. Both slides share one duration
  // and easing, so the panel and shutter move together.
  auto *group = new QParallelAnimationGroup(this);
  for (const auto &[widget, frame] :
       {std::pair<QWidget *, QRect>{panel, panelFrame}, {captureBtn_, captureFrame}}) {
    auto *slide = new QPropertyAnimation(widget, "geometry", group);
    slide->setDuration(kPanelAnimationMs);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(frame);
    group->addAnimation(slide);
  }
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace parvello
