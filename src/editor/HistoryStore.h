#pragma once

#include "editor/HistoryImage.h"

#include <QString>
#include <deque>
#include <memory>

namespace parvello {

class ProcessFolder;

// Keeps the editor's history within a memory budget without ever dropping a
// state: once the states in memory pass the budget, the oldest move to raw
// lossless files in a private temporary folder (removed with the store, see
// ProcessFolder) and are read back when asked for. Main thread only.
class HistoryStore {
public:
  // The name the temporary folders start with.
  static inline const QString kFolderPrefix = QStringLiteral("parvello-history");

  // Removes the folders of stores whose process was killed; the app and the
  // command-line tool call it when they start.
  static void sweepAbandoned();
  static constexpr qint64 kDefaultBudgetBytes = qint64(1) << 30;

  HistoryStore();
  ~HistoryStore();

  // A new history state holding `image`.
  HistoryImage record(const Image &image);
  // A state kept in a draft's file `path`, with its pixels in memory when
  // `resident` is given (else read from the file when asked for).
  HistoryImage restore(const QString &path, const Image &resident = {});

  void setBudgetBytes(qint64 bytes);
  qint64 budgetBytes() const { return budgetBytes_; }
  // Bytes of pixels the live states keep in memory.
  qint64 residentBytes() const;

private:
  // Moves the oldest states in memory to files until the rest fit the
  // budget; the newest state always stays.
  void keepWithinBudget();
  bool spill(HistorySlot &slot);

  qint64 budgetBytes_ = kDefaultBudgetBytes;
  std::unique_ptr<ProcessFolder> folder_;
  quint64 nextFile_ = 0;
  std::deque<std::weak_ptr<HistorySlot>> slots_; // oldest first
};

} // namespace parvello
