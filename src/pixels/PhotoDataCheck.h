#pragma once

#include <QByteArray>

class QIODevice;

namespace parvello {

// Checks, before anything is decoded or allocated, that a photo file holds
// all the data its own structure announces. Decoders fill what is missing
// from a cut file with grey or black and report success, so a damaged file
// must be caught here: a JPEG must reach its end marker, a PNG its IEND
// chunk, a GIF its trailer; an uncompressed BMP must hold every row its
// header declares, a compressed one its end-of-picture code; a WebP all its
// declared bytes. Other formats' decoders fail by themselves on cut data.
class PhotoDataCheck {
public:
  // True when `device` (a seekable device at any position) holds a complete
  // file of `format` (as PhotoFormat names it). Leaves the position at 0.
  static bool isComplete(const QByteArray &format, QIODevice &device);
};

} // namespace parvello
