/*
 * Builds the descriptions of three mask operations and returns them together from
 * MaskOperations::all. Each factory returns an Operation whose kernel lambda passes the input
 * image, and any "mask" parameter, to a filter or helper and returns its output. The soft mask
 * kernel takes no parameters. The grey segment operation supplies an identity value for its mask.
 * The mask operation lets the result take the mask's size instead of the picture's.
 */
#include "pixels/MaskOperations.h"

#include "pixels/GraySegmentFilter.h"
#include "pixels/HelperMethods.h"
#include "pixels/SmoothFilter.h"

namespace parvello {

namespace {

using Type = ParameterValue::Type;

Operation softMask() {
  return {
      .name = "soft-mask",
      .summary = "softens a hard black-and-white mask: a Gaussian blur of a ninetieth of its "
                 "width, then a smooth threshold from 0.3 to 0.5 of red; opaque grey",
      .keepsSize = true,
      .kernel =
          [](const Image &in, const Parameters &) {
            // The Parameters argument is unused; the blur and threshold come entirely from
            // SmoothFilter's own settings.
            SmoothFilter filter;
            filter.inputImage = FilterImage(in);
            // The output is taken over the input's own extent, so the blur's spread past the edges
            // is dropped and the size stays the same, as keepsSize states.
            return filter.outputImage(filter.inputImage.extent());
          },
  };
}

Operation graySegment() {
  // Scaled to any picture's width, one white column covers pictures up to
  // 64 times as tall as wide.
  QImage white(1, 64, QImage::Format_ARGB32_Premultiplied);
  // With a white mask every colour survives, which is why this image serves as the identity value.
  white.fill(Qt::white);
  return {
      .name = "gray-segment",
      .summary = "colour splash: colours where the mask is white, grey where it is grey, "
                 "dropped where it is black; the mask is scaled to the picture's width from the "
                 "bottom-left corner",
      .parameters = {{.name = "mask",
                      .type = Type::Image,
                      .summary = "grey mask (its red channel is read)"}},
      .keepsSize = true,
      .identity = Parameters{{"mask", Image(white)}},
      .kernel =
          [](const Image &in, const Parameters &p) {
            GraySegmentFilter filter;
            filter.inputImage = in;
            filter.maskImage = p.image("mask");
            return filter.outputImage();
          },
  };
}

Operation mask() {
  // keepsSize is not set because the result takes the mask's size in points, not the picture's.
  return {
      .name = "mask",
      .summary = "cuts the picture through a grey mask: the picture is scaled to cover the mask, "
                 "centred, and survives where the mask is light; the result has the mask's size "
                 "in whole points, at scale 1",
      .parameters = {{.name = "mask",
                      .type = Type::Image,
                      .summary = "grey mask of at least 1 x 1 points (white keeps, black removes)",
                      .minimumSizePt = QSizeF(1, 1)}},
      .kernel =
          [](const Image &in, const Parameters &p) {
            return HelperMethods().maskImageWithMaskImage(in, p.image("mask"));
          },
  };
}

} // namespace

// Each call builds fresh descriptions, in the order soft mask, grey segment, mask.
std::vector<Operation> MaskOperations::all() {
  return {softMask(), graySegment(), mask()};
}

} // namespace parvello
