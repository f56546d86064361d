#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace parvello {

// The system's ad-tracking permission service. Phones have one; a desktop does
// not (see DesktopTrackingAuthorization).
class TrackingAuthorization {
public:
  enum Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
  using Print = std::function<void(const QString &line)>;

  virtual ~TrackingAuthorization() = default;

  // Whether the system can be asked at all.
  virtual bool isAvailable() const = 0;
  // Asks the user; returns at once. `completion` gets the status later, on a
  // thread of the service's choosing.
  virtual void requestTrackingAuthorization(std::function<void(int status)> completion) = 0;
  // The advertising identifier in its standard text form.
  virtual QString advertisingIdentifier() const = 0;

  // The console lines reported for a status.
  static QStringList statusLines(int status, const TrackingAuthorization &service);

  // The launch step: when the service is available, asks once and prints the
  // answer's lines with `print` (standard output by default); otherwise does
  // nothing and prints nothing.
  static void requestAndReport(const std::shared_ptr<TrackingAuthorization> &service,
                               Print print = {});
};

} // namespace parvello
