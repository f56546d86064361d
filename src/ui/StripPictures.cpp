#include "ui/StripPictures.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <deque>

namespace parvello {

namespace {

struct Job {
  QString key;
  StripPictures::Make make;
  StripPictures::Keep keep;
};

struct State {
  QMutex mutex;
  QWaitCondition made;
  std::deque<Job> queue;
  QSet<QString> making;
  // Made by a worker and not taken yet.
  QHash<QString, Image> ready;
  QCache<QString, Image> kept{StripPictures::kKeptKb};
  // A new generation after clear(): what older jobs make is dropped.
  quint64 generation = 0;
  int workers = 0;
  QThreadPool pool;
};

// Never destroyed: workers may still run while the program's statics go.
State &state() {
  static State *s = [] {
    auto *created = new State;
    created->pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    // The workers stop before the application object is gone.
    qAddPostRoutine([] {
      StripPictures::clear();
      state().pool.waitForDone();
    });
    return created;
  }();
  return *s;
}

bool isQueued(const State &s, const QString &key) {
  return std::any_of(s.queue.begin(), s.queue.end(),
                     [&](const Job &job) { return job.key == key; });
}

// Keeps a made picture as its job asks; the state is locked.
void store(State &s, const QString &key, const Image &picture, StripPictures::Keep keep) {
  if (picture.isNull())
    return;
  if (keep == StripPictures::Keep::InMemory)
    s.kept.insert(key, new Image(picture),
                  std::max<qsizetype>(1, picture.qimage().sizeInBytes() / 1024));
  else
    s.ready.insert(key, picture);
}

// Makes one job; the state is locked, and unlocked while making.
void makeJob(State &s, QMutexLocker<QMutex> &lock, Job job) {
  const quint64 generation = s.generation;
  s.making.insert(job.key);
  lock.unlock();
  const Image picture = job.make();
  lock.relock();
  s.making.remove(job.key);
  if (generation == s.generation)
    store(s, job.key, picture, job.keep);
  s.made.wakeAll();
}

void work() {
  State &s = state();
  QMutexLocker lock(&s.mutex);
  while (!s.queue.empty()) {
    Job job = std::move(s.queue.front());
    s.queue.pop_front();
    makeJob(s, lock, std::move(job));
  }
  --s.workers;
}

} // namespace

void StripPictures::prefetch(const QString &key, Make make, Keep keep) {
  State &s = state();
  QMutexLocker lock(&s.mutex);
  if (s.kept.contains(key) || s.ready.contains(key) || s.making.contains(key) || isQueued(s, key))
    return;
  s.queue.push_back({key, std::move(make), keep});
  if (s.workers < s.pool.maxThreadCount()) {
    ++s.workers;
    s.pool.start(&work);
  }
}

Image StripPictures::take(const QString &key, const Make &make, Keep keep) {
  State &s = state();
  QMutexLocker lock(&s.mutex);
  for (;;) {
    if (const Image *kept = s.kept.object(key))
      return *kept;
    if (s.ready.contains(key))
      return s.ready.take(key);
    if (!s.making.contains(key))
      break;
    // Rather than wait for a worker, make what is wanted last.
    if (!s.queue.empty() && s.queue.back().key != key) {
      Job job = std::move(s.queue.back());
      s.queue.pop_back();
      makeJob(s, lock, std::move(job));
    } else {
      s.made.wait(&s.mutex);
    }
  }
  // Not reached by a worker: made here instead.
  const auto queued =
      std::find_if(s.queue.begin(), s.queue.end(), [&](const Job &job) { return job.key == key; });
  if (queued != s.queue.end())
    s.queue.erase(queued);
  const quint64 generation = s.generation;
  lock.unlock();
  const Image picture = make();
  lock.relock();
  if (generation == s.generation && keep == Keep::InMemory)
    store(s, key, picture, keep);
  return picture;
}

void StripPictures::clear() {
  State &s = state();
  QMutexLocker lock(&s.mutex);
  s.queue.clear();
  s.ready.clear();
  s.kept.clear();
  ++s.generation;
}

} // namespace parvello
