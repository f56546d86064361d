#pragma once

#include "TestSupport.h"

#include <QPoint>

namespace parvello::test {

// The screen of type Screen once it is on top and has arrived: its slide is
// over and it takes input. `topmost` returns the screen on top now. Null
// when none arrives within `ms` (a busy machine fills the editor's strips
// meanwhile, which takes a while).
template <typename Screen, typename Topmost> Screen *arrivedOnTop(Topmost topmost, int ms = 30000) {
  Screen *screen = nullptr;
  processEventsUntil(
      [&] {
        screen = dynamic_cast<Screen *>(topmost());
        return screen && screen->pos() == QPoint(0, 0) && !screen->isBeingDismissed() &&
               !screen->testAttribute(Qt::WA_TransparentForMouseEvents);
      },
      ms);
  return screen;
}

} // namespace parvello::test
