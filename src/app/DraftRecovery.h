#pragma once

#include <QString>

namespace parvello {

class ViewController;

// Brings drafts back: on start, the newest draft an earlier run left (a
// closed window, a crash, a kill) is offered with "Continue editing?"; the
// Drafts album opens any kept draft. A draft that cannot be read is moved
// aside with a message saying why and where it went; nothing is deleted
// without the user's word.
class DraftRecovery {
public:
  // Asks about the newest kept draft over `screen`, if there is one.
  static void offerOnStart(ViewController *screen);
  // Opens the editor on the draft in `folder` over `presenter`, exactly as it
  // was left; false (after telling the user why) when it cannot be read.
  static bool reopen(ViewController *presenter, const QString &folder);
};

} // namespace parvello
