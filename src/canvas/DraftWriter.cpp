/*
 * Runs a single worker thread that takes one Job at a time from a one-slot mailbox, `waiting_`,
 * guarded by mutex_. submit overwrites whatever is waiting, so only the newest job that has not
 * started survives. busy_ marks a job being written. finish, cancel and the destructor all wait on
 * changed_ until those two fields allow them to return. The written and failed signals are emitted
 * from the worker thread.
 */
#include "canvas/DraftWriter.h"

#include "canvas/CanvasRenderer.h"
#include "canvas/DraftFile.h"
#include "services/DraftFolder.h"
#include "services/StagedFile.h"

#include <QFile>

namespace parvello {

// worker_ is declared last, so every other member is built before run can touch it.
DraftWriter::DraftWriter(QObject *parent) : QObject(parent), worker_([this] { run(); }) {}

DraftWriter::~DraftWriter() {
  {
    std::lock_guard lock(mutex_);
    // stopping_ is set under the lock so the worker cannot miss it between its check and its wait.
    // Because run first writes any job still waiting, destruction blocks until that write is done.
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void DraftWriter::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
  }
  changed_.notify_all();
}

void DraftWriter::finish() {
  std::unique_lock lock(mutex_);
  // Both conditions are needed: a job that has been taken but not finished leaves waiting_ empty
  // while busy_ is still true.
  changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void DraftWriter::cancel() {
  std::unique_lock lock(mutex_);
  waiting_.reset();
  changed_.wait(lock, [this] { return !busy_; });
}

void DraftWriter::run() {
  for (;;) {
    std::optional<Job> job;
    {
      std::unique_lock lock(mutex_);
      // A waiting write is done before the worker stops.
      changed_.wait(lock, [this] { return waiting_ || stopping_; });
      if (!waiting_)
        return;
      // busy_ is set in the same locked step that empties waiting_, so finish can never see both
      // as clear while a job passes from one to the other.
      job = std::move(waiting_);
      waiting_.reset();
      busy_ = true;
    }
    write(*job);
    job.reset(); // the pictures go here, not under the lock
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    changed_.notify_all();
  }
}

void DraftWriter::write(const Job &job) {
  QString error;
  QStringList done;
  // Pictures go first, so the description written later never names a file that is not yet on
  // disk. The first failure ends the job before the description is touched.
  for (const auto &[name, picture] : job.pictures) {
    if (!DraftFile::writePicture(job.folder, name, picture, &error)) {
      Q_EMIT failed(job.folder, error);
      return;
    }
    done << name;
  }
  // The thumbnail is only for the album; a failed one is drawn again next time.
  const qreal scale = kThumbnailWidthPx / std::max<qreal>(1, job.canvas.sizePt.width());
  const Image thumbnail = CanvasRenderer::render(job.canvas, scale);
  StagedFile staged(job.folder);
  if (!thumbnail.isNull() && staged.isOpen() && thumbnail.qimage().save(staged.device(), "PNG"))
    staged.replace(job.folder + QLatin1Char('/') + DraftFolder::kThumbnailFile);
  // A failed thumbnail is ignored and leaves the old one in place; only a failed description fails
  // the job.
  if (!DraftFile::write(job.folder, job.draft, &error)) {
    Q_EMIT failed(job.folder, error);
    return;
  }
  // Removal comes only after the new description is in place, so an interruption here leaves extra
  // files, not missing ones. Errors from remove are ignored.
  for (const QString &unused : DraftFile::unusedPictures(job.folder, job.draft))
    QFile::remove(job.folder + QLatin1Char('/') + unused);
  // `done` holds every picture of the job, whether it was written now or was already present.
  Q_EMIT written(job.folder, done);
}

} // namespace parvello
