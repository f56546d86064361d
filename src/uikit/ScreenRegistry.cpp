/*
 * Maps identifiers to factories in a function-local static table; `instantiate` calls the matching
 * factory for a new screen, or gives nullptr.
 */
#include "uikit/ScreenRegistry.h"

#include <QHash>

namespace parvello {

namespace {
QHash<QString, ScreenRegistry::Factory> &factories() {
  static QHash<QString, ScreenRegistry::Factory> table;
  return table;
}
} // namespace

void ScreenRegistry::registerScreen(const QString &identifier, Factory factory) {
  // Registering an identifier again replaces its earlier factory.
  factories().insert(identifier, std::move(factory));
}

ViewController *ScreenRegistry::instantiate(const QString &identifier) {
  const auto it = factories().constFind(identifier);
  return it == factories().cend() ? nullptr : (*it)();
}

} // namespace parvello
