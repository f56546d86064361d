#pragma once

#include "pixels/AdjustmentTable.h"

#include <QStringList>
#include <array>

namespace parvello {

// The adjustments panel's state: the last value of each adjustment (kept for
// the editor's lifetime) and the selected one: its tile is highlighted and
// the shared slider drives it. Ranges and start values come from
// AdjustmentTable.
struct AdjustmentParameters {
  AdjustmentParameters() {
    for (const AdjustmentEntry &entry : AdjustmentTable::entries())
      values[size_t(entry.adjustment)] = entry.start;
  }

  double value(Adjustment adjustment) const { return values[size_t(adjustment)]; }
  double &value(Adjustment adjustment) { return values[size_t(adjustment)]; }

  std::array<double, AdjustmentTable::kCount> values{};
  Adjustment selected = Adjustment::Brightness;

  // Tile icons, highlighted icons and titles.
  QStringList adjustbtnArr;
  QStringList adjustbtntoggleArr;
  QStringList adjustbtnTEXTArr;
};

} // namespace parvello
