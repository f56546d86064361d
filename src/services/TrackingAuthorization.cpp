/*
 * Turns a tracking-permission answer into console lines and runs the launch request, printing
 * those lines through a given or default printer when the answer arrives.
 */
#include "services/TrackingAuthorization.h"

#include <cstdio>

namespace parvello {

QStringList TrackingAuthorization::statusLines(int status, const TrackingAuthorization &service) {
  // Any value outside the four statuses prints Unknown; only Authorized adds the advertising
  // identifier as a second line.
  switch (status) {
  case NotDetermined:
    return {QStringLiteral("Not Determined")};
  case Restricted:
    return {QStringLiteral("Restricted")};
  case Denied:
    return {QStringLiteral("Denied")};
  case Authorized:
    return {QStringLiteral("Authorized"), service.advertisingIdentifier()};
  default:
    return {QStringLiteral("Unknown")};
  }
}

void TrackingAuthorization::requestAndReport(const std::shared_ptr<TrackingAuthorization> &service,
                                             Print print) {
  if (!service || !service->isAvailable())
    return;
  if (!print)
    print = [](const QString &line) {
      std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
      std::fflush(stdout);
    };
  // The completion keeps the service alive: it may run after the launch.
  service->requestTrackingAuthorization([service, print = std::move(print)](int status) {
    for (const QString &line : statusLines(status, *service))
      print(line);
  });
}

} // namespace parvello
