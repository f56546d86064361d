/*
 * Builds the Operation descriptions for effect blend and cover fit, each pairing its declared
 * parameters with a kernel that reads them by name. all() returns both in that order.
 */
#include "pixels/CompositeOperations.h"

#include "pixels/CoverFit.h"
#include "pixels/EffectBlend.h"

namespace parvello {

namespace {

using Type = ParameterValue::Type;

Operation effectBlend() {
  // A single black pixel serves as the identity artwork: screening black changes nothing, and
  // since the art is scaled to cover the picture, its 1 x 1 size does not matter.
  QImage black(1, 1, QImage::Format_ARGB32_Premultiplied);
  black.fill(Qt::black);
  return {
      .name = "effect-blend",
      .summary = "effect artwork scaled to cover the picture, centred, and screened over it: "
                 "black art leaves the picture as it is, white art turns it white",
      .parameters = {{.name = "effect",
                      .type = Type::Image,
                      .summary = "the artwork (the effects are Aurora1, Bokeh3, Sparkle2, ...)"}},
      .keepsSize = true,
      .identity = Parameters{{"effect", Image(black)}},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // The picture's own scale is passed along so the art is laid out at the picture's
            // pixel density.
            return EffectBlend::apply(in, p.image("effect"), in.scale());
          },
  };
}

Operation coverFit() {
  // Width and height are required and carry no default; each must lie between 1 and 10000 points.
  auto side = [](const char *name, const char *summary) {
    return OperationParameter{
        .name = name, .summary = summary, .minimum = 1, .maximum = 10000, .required = true};
  };
  // Neither keepsSize nor an identity set is given, because the result takes its size from width,
  // height and scale rather than from the input.
  return {
      .name = "cover-fit",
      .summary = "the picture scaled to cover width x height points, centred, the overhang cut "
                 "off, on transparency",
      .parameters = {side("width", "width of the result in points"),
                     side("height", "height of the result in points"),
                     {.name = "scale",
                      .summary = "pixels per point of the result",
                      .defaultValue = 1,
                      .minimum = 1,
                      .maximum = 4}},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // The scale is passed unchanged as pixels per point for the new bitmap.
            return CoverFit::fit(in, QSizeF(p.number("width"), p.number("height")),
                                 p.number("scale"));
          },
  };
}

} // namespace

std::vector<Operation> CompositeOperations::all() {
  return {effectBlend(), coverFit()};
}

} // namespace parvello
