#pragma once

#include "pixels/Image.h"

#include <memory>

namespace parvello {

struct HistorySlot;

// One committed state of the editor's history. The same state may stand in
// several history lists; they share one slot, so its pixels count once.
// While the history is within its memory budget the pixels stay in memory;
// older states move to a lossless file and come back on demand.
class HistoryImage {
public:
  HistoryImage() = default;

  // The state's pixels, read back from its file when it was moved out; a
  // null Image when that file can no longer be read.
  Image image() const;
  bool isNull() const { return !slot_; }
  // The pixels are in memory (not moved out to a file).
  bool isResident() const;

  // The draft's lossless file holding this state, once written; the store
  // then lets the pixels go from memory without writing them again.
  QString draftFile() const;
  void setDraftFile(const QString &path);
  // Tells states apart while they live; a new state may reuse the address
  // of one that is gone.
  std::weak_ptr<HistorySlot> handle() const { return slot_; }
  static HistoryImage fromHandle(const std::weak_ptr<HistorySlot> &handle) {
    return HistoryImage(handle.lock());
  }

private:
  friend class HistoryStore;
  explicit HistoryImage(std::shared_ptr<HistorySlot> slot) : slot_(std::move(slot)) {}

  std::shared_ptr<HistorySlot> slot_;
};

} // namespace parvello
