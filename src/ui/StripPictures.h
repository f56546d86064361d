#pragma once

#include "pixels/Image.h"

#include <QString>
#include <functional>

namespace parvello {

// Strip pictures made ahead on background threads while the main thread
// builds the strips' items. A strip queues all its pictures when it is set
// up; each item then takes its own in its turn: at once when it is made, after
// a wait when a worker is making it, and made on the spot (taken off the
// queue) when no worker has reached it. The workers go through the queue in
// order, one fewer than the processor's cores, at least one.
//
// A picture is known by a key that must name everything it is made from
// (files with their stamps, pixel size, ...). Making runs on any thread: a
// maker may read files and assets but not touch widgets or other shared state.
class StripPictures {
public:
  using Make = std::function<Image()>;

  // What becomes of a picture once it is taken.
  enum class Keep {
    InMemory,   // kept, so the next strip with it takes it at once
    UntilTaken, // forgotten (the maker's own store keeps it)
  };

  // Queues the making of `key`, unless it is made, queued or being made.
  static void prefetch(const QString &key, Make make, Keep keep = Keep::InMemory);
  // The picture of `key`, made by `make` when nobody has made it yet.
  static Image take(const QString &key, const Make &make, Keep keep = Keep::InMemory);
  // Forgets every picture kept and drops the queue (what a worker is making
  // still finishes, but is not kept).
  static void clear();

  // Pictures kept in memory, in kilobytes of pixels, at most.
  static constexpr int kKeptKb = 32 * 1024;
};

} // namespace parvello
