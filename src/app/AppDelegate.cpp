/*
 * The launch hands the shared tracking service to TrackingAuthorization::requestAndReport, then
 * writes the "imgName" setting, and always returns true. Every connecting scene gets the same
 * configuration name.
 */
#include "app/AppDelegate.h"

#include "services/Settings.h"
#include "services/TrackingAuthorization.h"
#include "uikit/PhoneWindow.h"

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
