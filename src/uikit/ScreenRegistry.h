#pragma once

#include <QString>
#include <functional>

namespace parvello {

class ViewController;

// Creates screens by their identifier ("SaveViewController", "PhotoFrameView",
// "ShareViewController"), as the main interface description would.
class ScreenRegistry {
public:
  using Factory = std::function<ViewController *()>;
  static void registerScreen(const QString &identifier, Factory factory);
  // A new screen, or nullptr for an unknown identifier.
  static ViewController *instantiate(const QString &identifier);
};

} // namespace parvello
