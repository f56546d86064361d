/*
 * Builds the descriptions of six colour operations. Each one is an Operation record listing its
 * parameters with defaults and ranges, flags saying that size and alpha survive, a parameter set
 * that should leave the picture unchanged, and a kernel lambda. The kernel reads the numbers by
 * name and passes them to the matching filter. Each kernel looks its parameters up by string, so
 * the names it reads must match the names declared in the same record. all() returns the six
 * records in a fixed order.
 */
#include "pixels/ColorOperations.h"

#include "pixels/ColorControlsFilter.h"
#include "pixels/HueFilter.h"
#include "pixels/LookupTableFilter.h"
#include "pixels/TemperatureAndTintFilter.h"
#include "pixels/VibranceFilter.h"
#include "pixels/VignetteFilter.h"

namespace parvello {

namespace {

using Type = ParameterValue::Type;

// The lookup image that maps every colour to itself: node i of each
// channel holds i / 63 as a byte, rounded.
Image identityLookup() {
  // Every channel level is written with alpha 255 through qRgb, so the premultiplied format holds
  // the same bytes as straight colour.
  constexpr int n = LookupTableFilter::kCubeSize;
  QImage image(LookupTableFilter::kImageSize, LookupTableFilter::kImageSize,
               QImage::Format_ARGB32_Premultiplied);
  // Adding (n - 1) / 2 before the integer division rounds to the nearest level instead of
  // truncating. With 63 as the divisor, i = 1 gives (255 + 31) / 63 = 4 and i = 63 gives 255.
  auto level = [](int i) { return (i * 255 + (n - 1) / 2) / (n - 1); };
  for (int b = 0; b < n; ++b)
    for (int g = 0; g < n; ++g) {
      // Blue picks the tile: slice b sits in tile row b / 8 and tile column b % 8. Green runs down
      // the tile and red across it. For example b = 9, g = 2, r = 5 lands at y = 2 + n and x = 5 +
      // n.
      auto *row = reinterpret_cast<QRgb *>(image.scanLine(g + n * (b / 8)));
      for (int r = 0; r < n; ++r)
        row[r + n * (b % 8)] = qRgb(level(r), level(g), level(b));
    }
  return Image(image);
}

// The defaults leave colour unchanged by the parameters' own summaries: adding 0, scaling the
// distance from the pivot by 1, and saturation 1.
Operation colorControls() {
  return {
      .name = "color-controls",
      .summary = "brightness, contrast about a 0.5 pivot and saturation, in linear light",
      .parameters = {{.name = "brightness",
                      .summary = "added to every channel",
                      .defaultValue = 0,
                      .minimum = -1,
                      .maximum = 1},
                     {.name = "contrast",
                      .summary = "distance from the 0.5 pivot is multiplied by it",
                      .defaultValue = 1,
                      .minimum = 0,
                      .maximum = 4},
                     {.name = "saturation",
                      .summary = "0 grey, 1 unchanged, above 1 more colourful",
                      .defaultValue = 1,
                      .minimum = 0,
                      .maximum = 2}},
      .keepsSize = true,
      .keepsAlpha = true,
      .identity = Parameters{},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // The three numbers are read by the names declared above and passed positionally, so
            // their order must match the filter's argument order.
            return ColorControlsFilter::apply(in, p.number("brightness"), p.number("contrast"),
                                              p.number("saturation"));
          },
  };
}

// The two lambdas make the neutral and target parameters share one range. Temperatures run 2000 to
// 50000 K with default 6500, and tints run -150 to 150 with default 0. At the defaults the neutral
// white equals the target white.
Operation temperatureAndTint() {
  auto kelvin = [](const char *name, const char *summary) {
    return OperationParameter{
        .name = name, .summary = summary, .defaultValue = 6500, .minimum = 2000, .maximum = 50000};
  };
  auto tint = [](const char *name, const char *summary) {
    return OperationParameter{
        .name = name, .summary = summary, .defaultValue = 0, .minimum = -150, .maximum = 150};
  };
  return {
      .name = "temperature-and-tint",
      .summary = "moves the white point in linear light: colours lit by the neutral white are "
                 "made to look lit by the target white (a neutral above the target warms)",
      .parameters = {kelvin("neutral-temperature", "temperature the picture was lit by, in kelvin"),
                     tint("neutral-tint", "tint of that light (positive towards green)"),
                     kelvin("target-temperature", "temperature it should look lit by, in kelvin"),
                     tint("target-tint", "tint of that light")},
      .keepsSize = true,
      .keepsAlpha = true,
      .identity = Parameters{},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // Each white point is packed as a QPointF, with temperature as x and tint as y.
            return TemperatureAndTintFilter::apply(
                in, QPointF(p.number("neutral-temperature"), p.number("neutral-tint")),
                QPointF(p.number("target-temperature"), p.number("target-tint")));
          },
  };
}

// The intensity range is lopsided: it can brighten up to 5 but darken only up to 1. At the default
// intensity of 0 there is no falloff.
Operation vignette() {
  return {
      .name = "vignette",
      .summary = "brightness falloff from the centre towards the edges, in linear light",
      .parameters = {{.name = "intensity",
                      .summary = "strength at the radius: positive darkens, negative brightens",
                      .defaultValue = 0,
                      .minimum = -5,
                      .maximum = 1},
                     {.name = "radius",
                      .summary = "where the falloff is complete, in half diagonals",
                      .defaultValue = 1,
                      .minimum = 0,
                      .maximum = 6}},
      .keepsSize = true,
      .keepsAlpha = true,
      .identity = Parameters{},
      .kernel =
          [](const Image &in, const Parameters &p) {
            return VignetteFilter::apply(in, p.number("intensity"), p.number("radius"));
          },
  };
}

// The degrees are narrowed to float for the filter, and the default turn of 0 is the unchanged
// setting.
Operation hue() {
  return {
      .name = "hue",
      .summary = "turns the hue in YIQ on gamma-encoded colour; luma and greys stay",
      .parameters = {{.name = "degrees",
                      .summary = "angle of the turn",
                      .defaultValue = 0,
                      .minimum = 0,
                      .maximum = 360}},
      .keepsSize = true,
      .keepsAlpha = true,
      .identity = Parameters{},
      .kernel = [](const Image &in,
                   const Parameters &p) { return HueFilter(float(p.number("degrees"))).apply(in); },
  };
}

Operation vibrance() {
  return {
      .name = "vibrance",
      .summary = "moves the weaker channels away from the strongest in proportion to how "
                 "colourful the pixel is; greys stay",
      .parameters = {{.name = "amount",
                      .summary = "positive more colourful, negative less",
                      .defaultValue = 0,
                      .minimum = -1.2,
                      .maximum = 1.2}},
      .keepsSize = true,
      .keepsAlpha = true,
      .identity = Parameters{},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // The amount is narrowed to float, and an amount of 0 is the default.
            return VibranceFilter(float(p.number("amount"))).apply(in);
          },
  };
}

// "look" has no default value, so the identity set supplies the generated identity cube.
Operation lookupTable() {
  return {
      .name = "lookup-table",
      .summary = "colour look from a 64 x 64 x 64 colour cube, interpolated trilinearly on "
                 "gamma-encoded colour",
      .parameters = {{.name = "look",
                      .type = Type::Image,
                      .summary = "512 x 512 lookup image of 8 x 8 tiles (the looks are "
                                 "Parvello1 ... Parvello32)",
                      .exactSizePx =
                          QSize(LookupTableFilter::kImageSize, LookupTableFilter::kImageSize)},
                     {.name = "intensity",
                      .summary = "mix of the look with the picture",
                      .defaultValue = 1,
                      .minimum = 0,
                      .maximum = 1}},
      .keepsSize = true,
      .keepsAlpha = true,
      .identity = Parameters{{"look", identityLookup()}},
      .identityTolerance = 1,
      .kernel =
          [](const Image &in, const Parameters &p) {
            // The look image is required to be exactly kImageSize square by the parameter's
            // exactSizePx, and intensity blends between the picture at 0 and the full look at 1.
            return LookupTableFilter(p.image("look"), float(p.number("intensity"))).apply(in);
          },
  };
}

} // namespace

// The order of this list is the order in which callers receive the operations.
std::vector<Operation> ColorOperations::all() {
  return {colorControls(), temperatureAndTint(), vignette(), hue(), vibrance(), lookupTable()};
}

} // namespace parvello
