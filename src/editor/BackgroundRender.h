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
// always matches the latest input. At most one piece of work runs at a
// time; requests made meanwhile replace each other and only the newest
// starts next, so a fast slider never builds a queue. The work gets
// immutable inputs only and may run on any thread.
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
  void start(Work work);
  void arrive(quint64 generation, const Image &result);

  std::shared_ptr<BackgroundRenderMailbox> mailbox_;
  quint64 generation_ = 0;
  Deliver deliver_;
  Work waiting_;         // the newest request while another one runs
  bool running_ = false; // a piece of work is on the pool
  bool busy_ = false;
};

} // namespace parvello
