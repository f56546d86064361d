/*
 * Builds the descriptions of the neighbourhood operations. Each one gives a name, a summary,
 * parameter ranges and defaults, an identity setting and a kernel that runs the matching filter on
 * an Image. The kernels read their parameters by name from Parameters, and all three keep the
 * picture's size. all() returns them in the order blur, unsharp mask, skin smoothing.
 */
#include "pixels/DetailOperations.h"

#include "pixels/GaussianBlur.h"
#include "pixels/SkinSmoothingFilter.h"
#include "pixels/UnsharpMaskFilter.h"

namespace parvello {

namespace {

Operation gaussianBlur() {
  return {
      .name = "gaussian-blur",
      .summary = "Gaussian blur in linear light; the picture's edges repeat outward and the "
                 "size stays",
      .parameters = {{.name = "radius",
                      .summary = "standard deviation in pixels",
                      .defaultValue = 10,
                      .minimum = 0,
                      .maximum = 100}},
      .keepsSize = true,
      .identity = Parameters{{"radius", 0}},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // The clamped blur keeps the input's size, which matches keepsSize. A radius of 0
            // returns the input unchanged, so the identity only needs radius set to 0.
            return GaussianBlur::applyClamped(in, p.number("radius"));
          },
  };
}

Operation unsharpMask() {
  return {
      .name = "unsharp-mask",
      .summary = "sharpening in linear light: the picture plus intensity times its difference "
                 "from a Gaussian blur",
      .parameters = {{.name = "radius",
                      .summary = "standard deviation of the blur in pixels",
                      .defaultValue = 2.5,
                      .minimum = 0,
                      .maximum = 100},
                     {.name = "intensity",
                      .summary = "strength of the sharpening",
                      .defaultValue = 0.5,
                      .minimum = 0,
                      .maximum = 1}},
      .keepsSize = true,
      .identity = Parameters{{"intensity", 0}},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // Only intensity appears in the identity: with no share of the difference added back,
            // the radius has nothing to change.
            return UnsharpMaskFilter::apply(in, p.number("radius"), p.number("intensity"));
          },
  };
}

Operation skinSmoothing() {
  return {
      .name = "skin-smoothing",
      .summary = "the camera's skin smoothing: an edge-preserving smoothing in proportion to the "
                 "picture's size, applied where the colour looks like skin; eyes, hair, clothes "
                 "and the background keep their detail",
      .parameters = {{.name = "distance-normalization-factor",
                      .summary = "strength: skin texture whose local variation is well below "
                                 "0.2 x factor of full scale is smoothed away, stronger edges "
                                 "stay (0 leaves the picture as it is; the camera uses 0.5)",
                      .defaultValue = SkinSmoothingFilter::kDefaultDistanceNormalizationFactor,
                      .minimum = 0,
                      .maximum = 1}},
      .keepsSize = true,
      .identity = Parameters{{"distance-normalization-factor", 0}},
      .kernel =
          [](const Image &in, const Parameters &p) {
            // A new filter is made for each call, so no setting carries over from one call to the
            // next; the factor is narrowed to float for the filter's setter.
            SkinSmoothingFilter filter;
            filter.setDistanceNormalizationFactor(float(p.number("distance-normalization-factor")));
            return filter.apply(in);
          },
  };
}

} // namespace

// Built fresh on each call; the order here is the order callers see.
std::vector<Operation> DetailOperations::all() {
  return {gaussianBlur(), unsharpMask(), skinSmoothing()};
}

} // namespace parvello
