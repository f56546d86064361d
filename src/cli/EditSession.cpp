#include "cli/EditSession.h"

#include "editor/AdjustmentParameters.h"
#include "editor/AdjustmentsTool.h"
#include "editor/BackgroundTool.h"
#include "editor/CanvasImageView.h"
#include "editor/EditorDocument.h"
#include "editor/EffectsTool.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "editor/PhotoFrameView.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/Slider.h"
#include "uikit/ViewController.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace parvello {

namespace {

// Where effect `name` is: its category and its place in it, or nothing.
std::optional<std::pair<int, int>> findEffect(const EffectParameters &effects,
                                              const QString &name) {
  for (int category = 0; category < effects.effect2DArray.size(); ++category) {
    const int index = int(effects.effect2DArray[category].indexOf(name));
    if (index >= 1)
      return std::pair{category, index};
  }
  return std::nullopt;
}

QString rangeError(const QString &what, double value, double minimum, double maximum) {
  return QStringLiteral("%1 %2 is outside %3 … %4").arg(what).arg(value).arg(minimum).arg(maximum);
}

} // namespace

EditSession::EditSession(const Image &photo, const DeviceProfile &device) {
  DeviceProfile::setCurrent(device);
  root_ = std::make_unique<ViewController>();
  root_->resize(device.widthPt, device.heightPt);
  root_->show();
  editor_ = new PhotoFrameView;
  editor_->document().setSelectedImage(photo);
  editor_->setIsFirst(true);
  root_->presentViewController(editor_, false);
  // The strips the tools are tapped through.
  settle([this] {
    return !editor_->frames().frameScrollView()->isFilling() &&
           !editor_->filters().filterScrollView()->isFilling() &&
           !editor_->effects().effectScrollView()->isFilling() &&
           !editor_->background().bgScrollView()->isFilling();
  });
}

EditSession::~EditSession() = default;

const QStringList &EditSession::adjustmentNames() {
  static const QStringList names = {"brightness", "contrast", "saturation", "hue",
                                    "sharpness",  "temp",     "vibrance",   "vignette"};
  return names;
}

int EditSession::adjustmentIndex(const QString &name) {
  return int(adjustmentNames().indexOf(name));
}

Image EditSession::portraitCrop(const Image &photo) {
  const QSize size = photo.sizePx();
  QSize crop(size.width(), size.width() * 4 / 3);
  if (crop.height() > size.height())
    crop = QSize(size.height() * 3 / 4, size.height());
  const QRect rect(QPoint((size.width() - crop.width()) / 2, (size.height() - crop.height()) / 2),
                   crop);
  return Image(photo.qimage().copy(rect), photo.scale());
}

QString EditSession::check(const EditStep &step) const {
  switch (step.tool) {
  case EditStep::Tool::Frame: {
    if (!step.name.isEmpty() && !editor_->frames().parameters().frameArray.contains(step.name))
      return QStringLiteral("unknown frame \"%1\"").arg(step.name);
    const Slider *slider = editor_->frames().overlayOpacitySlider();
    if (step.value < slider->minimumValue() || step.value > slider->maximumValue())
      return rangeError(QStringLiteral("frame opacity"), step.value, slider->minimumValue(),
                        slider->maximumValue());
    return {};
  }
  case EditStep::Tool::Look:
    return editor_->filters().parameters().filterArray.contains(step.name)
               ? QString()
               : QStringLiteral("unknown look \"%1\"").arg(step.name);
  case EditStep::Tool::Effect:
    return step.name == QStringLiteral("none") ||
                   findEffect(editor_->effects().parameters(), step.name)
               ? QString()
               : QStringLiteral("unknown effect \"%1\"").arg(step.name);
  case EditStep::Tool::Adjust: {
    const int index = adjustmentIndex(step.name);
    if (index < 0)
      return QStringLiteral("unknown adjustment \"%1\" (one of %2)")
          .arg(step.name, adjustmentNames().join(", "));
    const AdjustmentSetting &setting = AdjustmentParameters::kSettings[index];
    if (step.value < setting.minimum || step.value > setting.maximum)
      return rangeError(step.name, step.value, setting.minimum, setting.maximum);
    return {};
  }
  case EditStep::Tool::Background:
    return step.name.isEmpty() || editor_->background().parameters().bgArray.contains(step.name)
               ? QString()
               : QStringLiteral("unknown background \"%1\"").arg(step.name);
  }
  return {};
}

void EditSession::run(const EditStep &step, bool *noPerson) {
  PhotoFrameView *e = editor_;
  switch (step.tool) {
  case EditStep::Tool::Frame: {
    FramesTool &frames = e->frames();
    if (!step.name.isEmpty())
      frames.framebuttonTapped(
          frames.frameScrollView()->item(int(frames.parameters().frameArray.indexOf(step.name))));
    frames.overlayOpacitySlider()->setValue(step.value);
    frames.opacitySlider(frames.overlayOpacitySlider());
    frames.framesDone();
    break;
  }
  case EditStep::Tool::Look: {
    FiltersTool &filters = e->filters();
    filters.FilterButtonTapped(
        filters.filterScrollView()->item(int(filters.parameters().filterArray.indexOf(step.name))));
    filters.filterDone();
    settle([&] { return !filters.isBusy(); });
    break;
  }
  case EditStep::Tool::Effect: {
    EffectsTool &effects = e->effects();
    const auto place = findEffect(effects.parameters(), step.name);
    if (place) {
      effects.effectCatTapped(effects.effectScrollView()->item(place->first));
      effects.selectEffect(place->second);
    } else {
      effects.selectEffect(0); // "none"
    }
    effects.effectsDone();
    settle([&] { return !effects.isBusy(); });
    break;
  }
  case EditStep::Tool::Adjust: {
    AdjustmentsTool &adjustments = e->adjustments();
    adjustments.selectAdjustment(adjustmentIndex(step.name));
    adjustments.effectSlider()->setValue(step.value);
    adjustments.effectSliderChanged(adjustments.effectSlider());
    adjustments.adjustDone();
    settle([&] { return !adjustments.isBusy(); });
    break;
  }
  case EditStep::Tool::Background: {
    BackgroundTool &background = e->background();
    e->chooseTool(4); // the photo shrinks while the panel is open
    settle(
        [&] { return e->rearImageView()->affineTransform() == QTransform::fromScale(0.8, 0.8); });
    if (!step.name.isEmpty())
      background.bgButtonTapped(
          background.bgScrollView()->item(int(background.parameters().bgArray.indexOf(step.name))));
    if (step.cutout) {
      background.changeBgBtnTapped();
      settle([&] { return !background.isBusy(); });
      if (noPerson)
        *noPerson = !e->document().autoBgImg().has_value();
    }
    background.bgDone();
    settle([&] { return e->rearImageView()->affineTransform() == QTransform(); });
    break;
  }
  }
}

Image EditSession::flatten() const {
  return editor_->flattenCanvas();
}

void EditSession::settle(const std::function<bool()> &done) const {
  // Generous: a full-resolution render or a cut-out on a busy machine.
  constexpr int kPatienceMs = 120000;
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < kPatienceMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace parvello
