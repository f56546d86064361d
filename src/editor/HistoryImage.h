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

private:
  friend class HistoryStore;
  explicit HistoryImage(std::shared_ptr<HistorySlot> slot) : slot_(std::move(slot)) {}

  std::shared_ptr<HistorySlot> slot_;
};

} // namespace parvello
