#pragma once

#include <QStringList>
#include <array>

namespace parvello {

struct AdjustmentParameters;

// How the shared slider is set up for one adjustment tile.
struct AdjustmentSetting {
  const char *name; // shown in the name label
  double minimum;
  double maximum;
  double AdjustmentParameters::*value; // the stored value it shows
  bool continuous;                     // switches the slider to continuous reporting
};

// The eight tone adjustments: their tiles, the slider set-up per tile, the
// last value of each (kept for the editor's lifetime), the highlighted tile
// and which adjustment the slider drives (effectTag, 1 … 8 in tile order).
struct AdjustmentParameters {
  double brightnessValue = 0.4;
  double contrastValue = 0.5;
  double saturationValue = 0.2;
  double hueValue = 0.2;
  double sharpenValue = 0.5;
  double tempValue = 8000.0;
  double vibranceValue = 0.5;
  double VignetteValue = 6.0;
  int adjustIndex = 0;
  int effectTag = 0;

  // Tile icons, highlighted icons and titles.
  QStringList adjustbtnArr;
  QStringList adjustbtntoggleArr;
  QStringList adjustbtnTEXTArr;

  // The slider set-up of tile `index` (its effectTag is index + 1).
  static constexpr std::array<AdjustmentSetting, 8> kSettings{{
      {"BRIGHTNESS", 0, 0.8, &AdjustmentParameters::brightnessValue, false},
      {"CONTRAST", 0.3, 1.0, &AdjustmentParameters::contrastValue, false},
      {"SATURATION", 0.3, 1.0, &AdjustmentParameters::saturationValue, false},
      {"HUE", 0, 180, &AdjustmentParameters::hueValue, true},
      {"SHARPNESS", 0, 1.0, &AdjustmentParameters::sharpenValue, true},
      {"TEMPERATURE", 0, 16000, &AdjustmentParameters::tempValue, true},
      {"VIBRANCE", -1.2, 1.2, &AdjustmentParameters::vibranceValue, true},
      {"VIGNETTE", 0, 6.0, &AdjustmentParameters::VignetteValue, true},
  }};
};

} // namespace parvello
