/*
 * Runs the editor's tools against a CanvasDescription of background, photo and frame layers, with
 * no screen. The constructor makes the device's profile current and lays out a 3 : 4 canvas of the
 * device width with the first background behind the photo. check validates a step without changing
 * anything. run applies one tool: most tools replace the photo layer through setPhoto, the frame
 * sets the frame layer, and a background step flattens background and photo into a new photo. run
 * relies on check having accepted the step.
 */
#include "cli/EditSession.h"

#include "canvas/BackgroundComposition.h"
#include "canvas/CanvasRenderer.h"
#include "canvas/ExportSize.h"
#include "cli/CliNumber.h"
#include "editor/FiltersTool.h"
#include "editor/FramesTool.h"
#include "pixels/AdjustmentTable.h"
#include "pixels/CentredCrop.h"
#include "pixels/EffectBlend.h"
#include "pixels/PersonCutout.h"
#include "services/Assets.h"
#include "services/Catalogues.h"

#include <optional>

namespace parvello {

namespace {

// Whether effect `name` is offered in any category (after its "none").
bool knownEffect(const QString &name) {
  // A match at index 0 is the category's none entry and does not count.
  for (const QStringList &category : Catalogues::effect2DArray())
    if (category.indexOf(name) >= 1)
      return true;
  return false;
}

QString rangeError(const QString &what, double value, double minimum, double maximum) {
  // For example, "brightness", 3 and a range of 0 to 1 give "brightness 3 is outside 0 … 1".
  return QStringLiteral("%1 %2 is outside %3 … %4").arg(what).arg(value).arg(minimum).arg(maximum);
}

} // namespace

EditSession::EditSession(const Image &photo, const DeviceProfile &device) : device_(device) {
  // The process-wide profile is set before any layer is built.
  DeviceProfile::setCurrent(device);
  // The editor's canvas: 3 : 4 across the screen's width, "bg1" behind the
  // photo, no frame.
  const QSizeF size(device.widthPt, device.widthPt * 4.0 / 3.0);
  canvas_.sizePt = size;
  const QPointF middle(size.width() / 2, size.height() / 2);
  canvas_.background =
      CanvasPicture::layer(Assets::image(Catalogues::bgArray().value(1), 1.0), size, middle);
  setPhoto(photo);
}

void EditSession::setPhoto(const Image &photo) {
  const QSizeF size = canvas_.sizePt;
  // Each tool's result is laid again centred over the whole canvas; the background and frame
  // layers are left alone.
  canvas_.photo = CanvasPicture::layer(photo, size, QPointF(size.width() / 2, size.height() / 2));
}

Image EditSession::portraitCrop(const Image &photo) {
  // Crops in pixels and keeps the photo's scale.
  return Image(photo.qimage().copy(CentredCrop::portrait(photo.sizePx())), photo.scale());
}

QString EditSession::check(const EditStep &step) const {
  switch (step.tool) {
  case EditStep::Tool::Frame:
    // An empty frame name is allowed; the step then only sets the opacity.
    if (!step.name.isEmpty() && !Catalogues::frameArray().contains(step.name))
      return QStringLiteral("unknown frame \"%1\"").arg(step.name);
    // isWithin is false for NaN, so a non-finite opacity is refused here as well.
    if (!CliNumber::isWithin(step.value, FramesTool::kMinimumOpacity, FramesTool::kMaximumOpacity))
      return rangeError(QStringLiteral("frame opacity"), step.value, FramesTool::kMinimumOpacity,
                        FramesTool::kMaximumOpacity);
    return {};
  case EditStep::Tool::Look:
    return Catalogues::filterArray().contains(step.name)
               ? QString()
               : QStringLiteral("unknown look \"%1\"").arg(step.name);
  case EditStep::Tool::Effect:
    // "none" is accepted as is, and run then does nothing for it.
    return step.name == QStringLiteral("none") || knownEffect(step.name)
               ? QString()
               : QStringLiteral("unknown effect \"%1\"").arg(step.name);
  case EditStep::Tool::Adjust: {
    const AdjustmentEntry *entry = AdjustmentTable::find(step.name);
    if (!entry)
      return QStringLiteral("unknown adjustment \"%1\" (one of %2)")
          .arg(step.name, AdjustmentTable::names().join(", "));
    if (!CliNumber::isWithin(step.value, entry->minimum, entry->maximum))
      return rangeError(step.name, step.value, entry->minimum, entry->maximum);
    return {};
  }
  case EditStep::Tool::Background:
    // An empty name keeps the current background.
    return step.name.isEmpty() || Catalogues::bgArray().contains(step.name)
               ? QString()
               : QStringLiteral("unknown background \"%1\"").arg(step.name);
  }
  return {};
}

void EditSession::run(const EditStep &step, bool *noPerson) {
  // Taken from the current layer, so each tool works on the result of the previous ones.
  const Image photo = canvas_.photo.image;
  switch (step.tool) {
  case EditStep::Tool::Frame:
    // With no name, the existing frame layer stays as it is and gets the new opacity.
    if (!step.name.isEmpty())
      canvas_.frame =
          CanvasPicture::layer(Assets::image(step.name), canvas_.sizePt,
                               QPointF(canvas_.sizePt.width() / 2, canvas_.sizePt.height() / 2));
    canvas_.frame.opacity = step.value;
    break;
  case EditStep::Tool::Look:
    // A null result leaves the photo unchanged; the same holds for the effect and adjustment
    // results below.
    if (const Image looked = FiltersTool::renderLook(photo, step.name); !looked.isNull())
      setPhoto(looked);
    break;
  case EditStep::Tool::Effect:
    if (step.name != QStringLiteral("none"))
      if (const Image laid = EffectBlend::apply(photo, Assets::image(step.name), photo.scale());
          !laid.isNull())
        setPhoto(laid);
    break;
  case EditStep::Tool::Adjust: {
    // Sizes in pixels are given for the canvas at the device's scale.
    const double canvasWidthPx = canvas_.sizePt.width() * device_.scale;
    const Image adjusted =
        AdjustmentTable::render(photo, AdjustmentTable::find(step.name)->adjustment, step.value,
                                AdjustmentTable::detailScale(photo.sizePx(), canvasWidthPx));
    if (!adjusted.isNull())
      setPhoto(adjusted);
    break;
  }
  case EditStep::Tool::Background:
    runBackground(step, noPerson);
    break;
  }
}

void EditSession::runBackground(const EditStep &step, bool *noPerson) {
  const Image base = canvas_.photo.image;
  const QSizeF size = canvas_.sizePt;
  // The panel shrinks the photo; a background picture is fitted behind it.
  if (!step.name.isEmpty())
    canvas_.background = BackgroundComposition::backgroundLayer(
        step.name == Catalogues::bgArray().value(0) ? Image() : Assets::image(step.name), size);
  Image shown = base;
  if (step.cutout) {
    const PersonCutout::Result cut =
        PersonCutout::cutOutPerson(base, Assets::segmentationModelPath(), Assets::detectorFolder());
    const bool found = cut.outcome == PersonCutout::Outcome::Person;
    // `noPerson` may be null; only a cut-out step writes to it.
    if (noPerson)
      *noPerson = !found;
    if (found)
      shown = cut.cut;
  }
  // Done: the background and the shrunk photo flattened at the photo's
  // resolution become the photo, filling the canvas.
  const CanvasDescription flat = BackgroundComposition::describe(size, canvas_.background, shown);
  // The wider of the photo and the cut-out sets the scale, so flattening does not lower the
  // photo's resolution.
  const int widthPx = std::max(base.sizePx().width(), shown.sizePx().width());
  setPhoto(CanvasRenderer::render(flat, ExportSize::scale(size, widthPx, device_.scale)));
}

qreal EditSession::fullScale() const {
  // Derived from the committed photo's pixel width, so tools that changed the photo change the
  // export size.
  return ExportSize::scale(canvas_.sizePt, canvas_.photo.image.sizePx().width(), device_.scale);
}

Image EditSession::render(qreal scale) const {
  return CanvasRenderer::render(canvas_, scale);
}

} // namespace parvello
