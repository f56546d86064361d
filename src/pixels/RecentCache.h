#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <utility>

namespace parvello {

// The values made for the last few keys, shared by every call that asks for
// one of them again: tables that depend only on sizes or a radius are then
// made once, not per camera frame or slider step. Thread-safe. A value is
// made outside the lock, so two threads asking for a new key at once may
// both make it; either serves.
template <typename Key, typename Value, int N> class RecentCache {
public:
  // The value for key, made by make() (returning std::shared_ptr<const
  // Value>) when it is not among the last N.
  template <typename Make> std::shared_ptr<const Value> get(const Key &key, Make &&make) {
    {
      const std::lock_guard lock(mutex_);
      for (Entry &e : entries_)
        if (e.value && e.key == key) {
          e.used = ++clock_;
          return e.value;
        }
    }
    std::shared_ptr<const Value> made = make();
    std::shared_ptr<const Value> dropped; // freed after the lock
    const std::lock_guard lock(mutex_);
    Entry *oldest = &entries_[0];
    for (Entry &e : entries_)
      if (e.used < oldest->used)
        oldest = &e;
    dropped = std::exchange(oldest->value, made);
    oldest->key = key;
    oldest->used = ++clock_;
    return made;
  }

private:
  struct Entry {
    Key key{};
    std::shared_ptr<const Value> value;
    unsigned long long used = 0;
  };
  std::mutex mutex_;
  std::array<Entry, N> entries_;
  unsigned long long clock_ = 0;
};

} // namespace parvello
