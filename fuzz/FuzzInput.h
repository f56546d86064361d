#pragma once

#include "pixels/Image.h"

#include <cstddef>
#include <cstdint>

namespace parvello::fuzz {

// The fuzzer's bytes read as a photo file of at most maxPixels pixels. Traps
// unless the reader gives exactly one of a photo or a reason, and reads every
// pixel of a photo, so a picture shorter than its size shows.
Image readPhoto(const uint8_t *data, size_t size, qint64 maxPixels);

// Silences Qt's messages (the decoders' warnings on broken data).
void quietQt();

} // namespace parvello::fuzz
