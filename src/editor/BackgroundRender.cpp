#include "editor/BackgroundRender.h"

#include <QMetaObject>
#include <QMutex>
#include <QThreadPool>

namespace parvello {

// What the workers post to. Cleared under the lock when the renderer goes,
// so no worker posts to a deleted object; events already posted die with
// the object.
struct BackgroundRenderMailbox {
  QMutex mutex;
  BackgroundRender *owner = nullptr;
};

BackgroundRender::BackgroundRender(QObject *parent)
    : QObject(parent), mailbox_(std::make_shared<BackgroundRenderMailbox>()) {
  mailbox_->owner = this;
}

BackgroundRender::~BackgroundRender() {
  QMutexLocker lock(&mailbox_->mutex);
  mailbox_->owner = nullptr;
}

void BackgroundRender::render(Work work, Deliver deliver) {
  const quint64 generation = ++generation_;
  deliver_ = std::move(deliver);
  busy_ = true;
  QThreadPool::globalInstance()->start([mailbox = mailbox_, generation, work = std::move(work)] {
    const Image result = work();
    QMutexLocker lock(&mailbox->mutex);
    if (BackgroundRender *owner = mailbox->owner)
      QMetaObject::invokeMethod(
          owner, [owner, generation, result] { owner->arrive(generation, result); },
          Qt::QueuedConnection);
  });
}

void BackgroundRender::cancel() {
  ++generation_;
  deliver_ = nullptr;
  busy_ = false;
}

void BackgroundRender::arrive(quint64 generation, const Image &result) {
  if (generation != generation_)
    return; // a newer request or a cancel came after this one
  busy_ = false;
  const Deliver deliver = std::move(deliver_);
  deliver_ = nullptr;
  if (deliver)
    deliver(result);
}

} // namespace parvello
