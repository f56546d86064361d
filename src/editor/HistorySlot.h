#pragma once

#include "pixels/Image.h"

#include <QString>

namespace parvello {

// Where one history state's pixels are: in memory, in a raw file (a small
// header, then the rows as they are in memory), or in a draft's lossless
// picture (LosslessPictureFile), which the draft owns and the slot only reads.
struct HistorySlot {
  ~HistorySlot();

  // The pixels, from memory or read back from the file.
  Image image() const;
  qint64 bytes() const { return resident.qimage().sizeInBytes(); }
  // Writes the pixels to `path` and lets them go; false (and still in
  // memory) when the file cannot be written.
  bool moveToFile(const QString &path);

  Image resident;
  QString file;
  QString draftFile;
};

} // namespace parvello
