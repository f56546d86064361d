/*
 * Keeps a process-wide table from screen identifiers to openers; `open` returns false for an
 * unknown identifier and otherwise returns whatever the opener returns.
 */
#include "uikit/ScreenHandOff.h"

#include <QHash>

namespace parvello {

namespace {
QHash<QString, ScreenHandOff::Opener> &openers() {
  // A function-local static, so the table exists before the first `setOpener` call.
  static QHash<QString, ScreenHandOff::Opener> table;
  return table;
}
} // namespace

void ScreenHandOff::setOpener(const QString &identifier, Opener opener) {
  // Setting an identifier again replaces its earlier opener.
  openers().insert(identifier, std::move(opener));
}

bool ScreenHandOff::open(const QString &identifier, ViewController *presenter, const Image &photo) {
  const auto it = openers().constFind(identifier);
  return it != openers().cend() && (*it)(presenter, photo);
}

bool ScreenHandOff::open(const QString &identifier, ViewController *presenter) {
  // The opener receives a null Image.
  return open(identifier, presenter, Image());
}

} // namespace parvello
