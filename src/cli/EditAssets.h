#pragma once

#include "cli/EditSession.h"

#include <QString>

namespace parvello {

// The artwork and data an edit step needs from the asset folder, resolved
// before any tool runs: a tool whose picture is missing would otherwise do
// nothing and the photo would come out unedited as if all went well.
class EditAssets {
public:
  // Why the asset folder cannot serve `step` (its frame, look, effect or
  // background missing or unreadable), or an empty string. Checks names the
  // editor knows; unknown names are the session's to report.
  static QString pictureProblem(const EditStep &step);
  // Why the person cut-out of `step` cannot run (the network is missing), or
  // an empty string.
  static QString modelProblem(const EditStep &step);
};

} // namespace parvello
