#pragma once

#include "pixels/Image.h"

#include <QObject>
#include <functional>
#include <memory>

namespace parvello {

struct BackgroundRenderMailbox;

// Runs image work off the main thread and hands the result back on it. Only
// the latest request counts: a result that arrives after a newer request,
// or after cancel(), is dropped (a generation counter), so what is shown
// always matches the latest input. The work gets immutable inputs only and
// may run on any thread.
class BackgroundRender : public QObject {
  Q_OBJECT
public:
  using Work = std::function<Image()>;
  using Deliver = std::function<void(const Image &result)>;

  explicit BackgroundRender(QObject *parent = nullptr);
  ~BackgroundRender() override;

  // Starts `work` on the thread pool; `deliver` runs on this object's
  // thread with its result unless a newer request or cancel() came first.
  void render(Work work, Deliver deliver);
  // Drops whatever is in flight.
  void cancel();
  // A request is in flight and would still be delivered.
  bool isBusy() const { return busy_; }

private:
  void arrive(quint64 generation, const Image &result);

  std::shared_ptr<BackgroundRenderMailbox> mailbox_;
  quint64 generation_ = 0;
  Deliver deliver_;
  bool busy_ = false;
};

} // namespace parvello
