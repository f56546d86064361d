/*
 * Thin accessors over the shared slot. With no slot, they return a null Image, false or an empty
 * path, and setDraftFile does nothing.
 */
#include "editor/HistoryImage.h"

#include "editor/HistorySlot.h"

namespace parvello {

Image HistoryImage::image() const {
  return slot_ ? slot_->image() : Image();
}

bool HistoryImage::isResident() const {
  return slot_ && !slot_->resident.isNull();
}

QString HistoryImage::draftFile() const {
  return slot_ ? slot_->draftFile : QString();
}

void HistoryImage::setDraftFile(const QString &path) {
  if (slot_)
    slot_->draftFile = path;
}

} // namespace parvello
