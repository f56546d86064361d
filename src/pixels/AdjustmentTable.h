#pragma once

#include "pixels/Image.h"
#include "pixels/Parameters.h"

#include <QStringList>
#include <array>

namespace parvello {

// The eight tone adjustments, in the order of the editor's tiles.
enum class Adjustment {
  Brightness,
  Contrast,
  Saturation,
  Hue,
  Sharpness,
  Temperature,
  Vibrance,
  Vignette
};

// One tone adjustment: how its slider is set up and the operation its value
// drives. Values and `detailScale` come in; the operation's parameters come
// out of `parameters`.
struct AdjustmentEntry {
  Adjustment adjustment;
  const char *name;  // on the command line
  const char *label; // the editor's name label
  double minimum;
  double maximum;
  double start;    // the stored value before the slider first moves (may lie outside the range)
  bool continuous; // the slider reports while it is dragged
  const char *operation;
  // The operation's parameters for slider value `value`. `detailScale` is
  // the picture's pixels per pixel of the editor's canvas: sizes in pixels
  // (the unsharp radius) grow with it, so a preview at the canvas's size
  // and the full photo look alike.
  Parameters (*parameters)(double value, double detailScale);
};

// The one list of adjustments, read by the editor's tiles and slider and by
// the command line's `adjust` and `edit`.
class AdjustmentTable {
public:
  static constexpr int kCount = 8;
  // The unsharp mask's radius in canvas pixels.
  static constexpr double kUnsharpRadius = 7;
  static constexpr double kVignetteIntensity = -5;
  // The white the temperature slider's value is added to.
  static constexpr double kNeutralKelvin = 6500;

  static const std::array<AdjustmentEntry, kCount> &entries();
  static const AdjustmentEntry &entry(Adjustment adjustment);
  // The entry of command-line name `name`, or null.
  static const AdjustmentEntry *find(const QString &name);
  static QStringList names();

  // `adjustment` at `value` over `photo`; null for a value the operation
  // refuses. Pure: may run on any thread.
  static Image render(const Image &photo, Adjustment adjustment, double value,
                      double detailScale = 1);
  // A picture's pixels per canvas pixel, for a canvas `canvasWidthPx` wide.
  static double detailScale(const QSize &picturePx, double canvasWidthPx);
};

} // namespace parvello
