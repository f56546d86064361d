/*
 * Polls `done`, pumping events for at most 10 ms a slice, and gives up once `ms` have passed.
 */
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace parvello::test {

template <typename Pred> bool processEventsUntil(Pred done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

} // namespace parvello::test
