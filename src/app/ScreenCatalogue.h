#pragma once

namespace parvello {

// Makes every screen of the app creatable by its identifier.
class ScreenCatalogue {
public:
  static void registerAll();
};

} // namespace parvello
