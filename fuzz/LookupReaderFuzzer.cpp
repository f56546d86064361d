// Any bytes given as a look's lookup image become a colour cube or nothing;
// applying the cube to every kind of pixel stays in bounds.
#include "FuzzInput.h"

#include "pixels/LookupTableFilter.h"

namespace {

// Every level of each channel, with transparent and half transparent pixels.
parvello::Image samplePixels() {
  QImage pixels(256, 4, QImage::Format_ARGB32_Premultiplied);
  for (int x = 0; x < 256; ++x) {
    pixels.setPixel(x, 0, qRgb(x, 255 - x, (x * 7) % 256));
    pixels.setPixel(x, 1, qRgb(x, x, x));
    pixels.setPixel(x, 2, qPremultiply(qRgba(255, x, 0, x)));
    pixels.setPixel(x, 3, qPremultiply(qRgba(x, 0, 255, 128)));
  }
  return parvello::Image(pixels);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  parvello::fuzz::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace parvello;
  static const Image sample = samplePixels();
  const Image lookup = fuzz::readPhoto(data, size, 1'000'000);
  const LookupTableFilter filter(lookup, 0.75f);
  if (lookup.sizePx() == QSize(LookupTableFilter::kImageSize, LookupTableFilter::kImageSize) &&
      !filter.isValid())
    __builtin_trap();
  if (filter.isValid() && filter.apply(sample).sizePx() != sample.sizePx())
    __builtin_trap();
  return 0;
}
