#include "editor/AdjustmentRendering.h"

#include "pixels/OperationRegistry.h"

namespace parvello {

Image AdjustmentRendering::render(const Image &photo, int effectTag, double value,
                                  double detailScale) {
  QString name;
  Parameters parameters;
  switch (effectTag) {
  case 1:
    name = QStringLiteral("color-controls");
    parameters = {{"brightness", value}};
    break;
  case 2:
    name = QStringLiteral("color-controls");
    parameters = {{"contrast", value}};
    break;
  case 3:
    name = QStringLiteral("color-controls");
    parameters = {{"saturation", value}};
    break;
  case 4:
    name = QStringLiteral("hue");
    parameters = {{"degrees", value}};
    break;
  case 5:
    name = QStringLiteral("unsharp-mask");
    parameters = {{"radius", kUnsharpRadius * detailScale}, {"intensity", value}};
    break;
  case 6:
    name = QStringLiteral("temperature-and-tint");
    parameters = {{"neutral-temperature", value + kNeutralKelvin},
                  {"target-temperature", kNeutralKelvin}};
    break;
  case 7:
    name = QStringLiteral("vibrance");
    parameters = {{"amount", value}};
    break;
  case 8:
    name = QStringLiteral("vignette");
    parameters = {{"intensity", kVignetteIntensity}, {"radius", value}};
    break;
  default:
    return Image();
  }
  const Operation *operation = OperationRegistry::find(name);
  return operation ? operation->apply(photo, parameters) : Image();
}

} // namespace parvello
