#pragma once

namespace parvello {

// Makes every screen of the app creatable by its identifier and says how the
// screens that take a photo from another screen receive it.
class ScreenCatalogue {
public:
  static void registerAll();
};

} // namespace parvello
