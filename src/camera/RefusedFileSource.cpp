#include "camera/RefusedFileSource.h"

namespace parvello {

RefusedFileSource::RefusedFileSource(const QString &name, const QString &reason, QObject *parent)
    : FrameSource(parent), name_(name), reason_(reason) {}

void RefusedFileSource::start() {
  // After start() returns, as a source that fails while opening reports it.
  QMetaObject::invokeMethod(
      this, [this] { Q_EMIT failed(tr("Can't play %1: %2").arg(name_, reason_)); },
      Qt::QueuedConnection);
}

} // namespace parvello
