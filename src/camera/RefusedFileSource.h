#pragma once

#include "camera/FrameSource.h"

namespace parvello {

// A file the camera can't show: it gives no frame, and says why as soon as it
// is started.
class RefusedFileSource : public FrameSource {
  Q_OBJECT
public:
  RefusedFileSource(const QString &name, const QString &reason, QObject *parent = nullptr);

  void start() override;
  void stop() override {}
  QString description() const override { return name_; }

private:
  QString name_;
  QString reason_;
};

} // namespace parvello
