/*
 * Keeps the one fixed table of eight tone adjustments and turns a slider value into an image.
 * entry() indexes the table by the enum's value, so the entries must stay in enum order; find()
 * and names() go by the command-line names instead. render resolves each entry's operation name in
 * the OperationRegistry once, on its first call, and passes the operation the parameters built by
 * the entry's function from the value and the detail scale.
 */
#include "pixels/AdjustmentTable.h"

#include "pixels/OperationRegistry.h"

namespace parvello {

namespace {

using T = AdjustmentTable;
using A = Adjustment;

// clang-format off
constexpr std::array<AdjustmentEntry, T::kCount> kEntries{{
    {A::Brightness, "brightness", "BRIGHTNESS", 0, 0.8, 0.4, false, "color-controls",
     [](double v, double) { return Parameters{{QStringLiteral("brightness"), v}}; }},
    {A::Contrast, "contrast", "CONTRAST", 0.3, 1.0, 0.5, false, "color-controls",
     [](double v, double) { return Parameters{{QStringLiteral("contrast"), v}}; }},
    {A::Saturation, "saturation", "SATURATION", 0.3, 1.0, 0.2, false, "color-controls",
     [](double v, double) { return Parameters{{QStringLiteral("saturation"), v}}; }},
    {A::Hue, "hue", "HUE", 0, 180, 0.2, true, "hue",
     [](double v, double) { return Parameters{{QStringLiteral("degrees"), v}}; }},
    {A::Sharpness, "sharpness", "SHARPNESS", 0, 1.0, 0.5, true, "unsharp-mask",
     [](double v, double scale) {
       // The radius grows with the detail scale: at 3 picture pixels per canvas pixel it is 21
       // pixels, so the full photo looks like the canvas preview.
       return Parameters{{QStringLiteral("radius"), T::kUnsharpRadius * scale},
                         {QStringLiteral("intensity"), v}};
     }},
    // The slider's value is how much warmer than daylight the light was.
    {A::Temperature, "temp", "TEMPERATURE", 0, 16000, 8000, true, "temperature-and-tint",
     [](double v, double) {
       // At the start value of 8000 the neutral is 14500 K against a 6500 K target; at 0 both are
       // 6500 K.
       return Parameters{{QStringLiteral("neutral-temperature"), v + T::kNeutralKelvin},
                         {QStringLiteral("target-temperature"), T::kNeutralKelvin}};
     }},
    {A::Vibrance, "vibrance", "VIBRANCE", -1.2, 1.2, 0.5, true, "vibrance",
     [](double v, double) { return Parameters{{QStringLiteral("amount"), v}}; }},
    {A::Vignette, "vignette", "VIGNETTE", 0, 6.0, 6.0, true, "vignette",
     [](double v, double) {
       // The slider sets the radius; the intensity stays fixed.
       return Parameters{{QStringLiteral("intensity"), T::kVignetteIntensity},
                         {QStringLiteral("radius"), v}};
     }},
}};
// clang-format on

} // namespace

const std::array<AdjustmentEntry, AdjustmentTable::kCount> &AdjustmentTable::entries() {
  return kEntries;
}

const AdjustmentEntry &AdjustmentTable::entry(Adjustment adjustment) {
  // No range check: a value outside the enum's eight would read past the table.
  return kEntries[size_t(adjustment)];
}

// Linear, case-sensitive match on the command-line name; null when none matches.
const AdjustmentEntry *AdjustmentTable::find(const QString &name) {
  for (const AdjustmentEntry &e : kEntries)
    if (name == QLatin1String(e.name))
      return &e;
  return nullptr;
}

QStringList AdjustmentTable::names() {
  QStringList list;
  for (const AdjustmentEntry &e : kEntries)
    list << QString::fromLatin1(e.name);
  return list;
}

Image AdjustmentTable::render(const Image &photo, Adjustment adjustment, double value,
                              double detailScale) {
  // Looked up once, so a slider step makes no string.
  static const std::array<const Operation *, kCount> operations = [] {
    std::array<const Operation *, kCount> found{};
    for (size_t i = 0; i < found.size(); ++i)
      found[i] = OperationRegistry::find(QString::fromLatin1(kEntries[i].operation));
    return found;
  }();
  const Operation *operation = operations[size_t(adjustment)];
  return operation ? operation->apply(photo, entry(adjustment).parameters(value, detailScale))
                   : Image();
}

double AdjustmentTable::detailScale(const QSize &picturePx, double canvasWidthPx) {
  // For example, a 3000-pixel-wide picture on a 1000-pixel canvas gives 3.0; a canvas width of
  // zero or less gives 1.0.
  return canvasWidthPx > 0 ? picturePx.width() / canvasWidthPx : 1.0;
}

} // namespace parvello
