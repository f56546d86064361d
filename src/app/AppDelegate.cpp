#include "app/AppDelegate.h"

#include "platform/PhoneWindow.h"
#include "platform/Settings.h"
#include "platform/TrackingAuthorization.h"

namespace parvello {

AppDelegate::AppDelegate(std::shared_ptr<TrackingAuthorization> tracking, QObject *parent)
    : QObject(parent), tracking_(std::move(tracking)) {}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunchingWithOptions() {
  TrackingAuthorization::requestAndReport(tracking_);
  Settings::setString(QStringLiteral("imgName"), QStringLiteral("Parvello1"));
  return true;
}

QString AppDelegate::configurationForConnectingSceneSession() const {
  return QStringLiteral("Default Configuration");
}

} // namespace parvello
