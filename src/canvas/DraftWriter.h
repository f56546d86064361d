#pragma once

#include "canvas/Draft.h"

#include <QObject>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace parvello {

// Writes drafts on a worker thread so the screen never waits for the disk.
// The newest draft wins: one waiting behind the write in progress is
// replaced by a newer one. A write puts the pictures not yet on disk first,
// then the thumbnail, then the description in one step, and only then
// removes the pictures the new description no longer names, so a kill at
// any moment leaves a draft whose description and pictures agree.
class DraftWriter : public QObject {
  Q_OBJECT
public:
  struct Job {
    QString folder;
    Draft draft;
    // Pictures to write under their names unless there already.
    std::vector<std::pair<QString, Image>> pictures;
    // The canvas, drawn small for the thumbnail.
    CanvasDescription canvas;
  };
  // The thumbnail's width in pixels.
  static constexpr int kThumbnailWidthPx = 240;

  explicit DraftWriter(QObject *parent = nullptr);
  // Completes the last submitted write.
  ~DraftWriter() override;

  void submit(Job job);
  // Returns once every submitted write is done.
  void finish();
  // Drops a waiting write and returns once the one in progress is done.
  void cancel();

Q_SIGNALS:
  // From the worker: `pictures` are on disk in `folder`.
  void written(const QString &folder, const QStringList &pictures);
  void failed(const QString &folder, const QString &error);

private:
  void run();
  void write(const Job &job);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

} // namespace parvello
