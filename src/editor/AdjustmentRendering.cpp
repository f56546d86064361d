/*
 * Maps an adjustment tile's effectTag to a registered operation and the parameters it needs, then
 * applies that operation to the photo. Tags outside 1 to 8 and names the registry lacks both give
 * a null image.
 */
#include "editor/AdjustmentRendering.h"

#include "pixels/OperationRegistry.h"

namespace parvello {

Image AdjustmentRendering::render(const Image &photo, int effectTag, double value,
                                  double detailScale) {
  QString name;
  Parameters parameters;
  // Tags 1 to 3 share color-controls, and each sets only its own parameter.
  switch (effectTag) {
  case 1:
    name = QStringLiteral("color-controls");
    parameters = {{QStringLiteral("brightness"), value}};
    break;
  case 2:
    name = QStringLiteral("color-controls");
    parameters = {{QStringLiteral("contrast"), value}};
    break;
  case 3:
    name = QStringLiteral("color-controls");
    parameters = {{QStringLiteral("saturation"), value}};
    break;
  case 4:
    name = QStringLiteral("hue");
    parameters = {{QStringLiteral("degrees"), value}};
    break;
  case 5:
    name = QStringLiteral("unsharp-mask");
    // The radius grows with detailScale. For a photo twice the canvas width, detailScale 2 turns 7
    // canvas pixels into a radius of 14.
    parameters = {{QStringLiteral("radius"), kUnsharpRadius * detailScale},
                  {QStringLiteral("intensity"), value}};
    break;
  case 6:
    name = QStringLiteral("temperature-and-tint");
    // The slider value is an offset from 6500 K. A value of 1000 sets the neutral to 7500 while
    // the target stays at 6500, and a value of 0 leaves the two equal.
    parameters = {{QStringLiteral("neutral-temperature"), value + kNeutralKelvin},
                  {QStringLiteral("target-temperature"), kNeutralKelvin}};
    break;
  case 7:
    name = QStringLiteral("vibrance");
    parameters = {{QStringLiteral("amount"), value}};
    break;
  case 8:
    name = QStringLiteral("vignette");
    parameters = {{QStringLiteral("intensity"), kVignetteIntensity},
                  {QStringLiteral("radius"), value}};
    break;
  default:
    return Image();
  }
  const Operation *operation = OperationRegistry::find(name);
  return operation ? operation->apply(photo, parameters) : Image();
}

} // namespace parvello
