#include "editor/HistoryStore.h"

#include "editor/HistorySlot.h"

#include "services/ProcessFolder.h"

namespace parvello {

HistoryStore::HistoryStore() = default;

void HistoryStore::sweepAbandoned() {
  ProcessFolder::sweepAbandoned(kFolderPrefix);
}

// The folder goes with the store; states still held elsewhere then read
// back as nothing.
HistoryStore::~HistoryStore() = default;

HistoryImage HistoryStore::record(const Image &image) {
  auto slot = std::make_shared<HistorySlot>();
  slot->resident = image;
  slots_.push_back(slot);
  keepWithinBudget();
  return HistoryImage(slot);
}

HistoryImage HistoryStore::restore(const QString &path, const Image &resident) {
  auto slot = std::make_shared<HistorySlot>();
  slot->resident = resident;
  slot->draftFile = path;
  slots_.push_back(slot);
  keepWithinBudget();
  return HistoryImage(slot);
}

void HistoryStore::setBudgetBytes(qint64 bytes) {
  budgetBytes_ = bytes;
  keepWithinBudget();
}

qint64 HistoryStore::residentBytes() const {
  qint64 total = 0;
  for (const std::weak_ptr<HistorySlot> &each : slots_)
    if (const std::shared_ptr<HistorySlot> slot = each.lock())
      total += slot->bytes();
  return total;
}

void HistoryStore::keepWithinBudget() {
  // States no list holds any more are forgotten (their files went with them).
  std::erase_if(slots_, [](const std::weak_ptr<HistorySlot> &slot) { return slot.expired(); });
  qint64 total = residentBytes();
  for (std::size_t i = 0; total > budgetBytes_ && i + 1 < slots_.size(); ++i) {
    const std::shared_ptr<HistorySlot> slot = slots_[i].lock();
    if (!slot || slot->resident.isNull())
      continue;
    const qint64 bytes = slot->bytes();
    if (spill(*slot))
      total -= bytes;
  }
}

bool HistoryStore::spill(HistorySlot &slot) {
  if (!slot.draftFile.isEmpty()) {
    slot.resident = Image(); // the draft holds it already
    return true;
  }
  if (!folder_) {
    folder_ = std::make_unique<ProcessFolder>(kFolderPrefix);
    if (!folder_->isValid()) {
      folder_.reset();
      return false; // nowhere to put it: the state stays in memory
    }
  }
  return slot.moveToFile(folder_->filePath(QStringLiteral("state-%1.raw").arg(nextFile_++)));
}

} // namespace parvello
