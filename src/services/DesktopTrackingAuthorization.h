#pragma once

#include "services/TrackingAuthorization.h"

namespace parvello {

// A desktop has no tracking-permission service: nothing is asked, nothing is
// printed and there is no advertising identifier.
class DesktopTrackingAuthorization : public TrackingAuthorization {
public:
  bool isAvailable() const override { return false; }
  void requestTrackingAuthorization(std::function<void(int)>) override {}
  QString advertisingIdentifier() const override { return {}; }
};

} // namespace parvello
