/*
 * Keeps one process-wide screen profile, read by current() and replaced by setCurrent(), and turns
 * profiles to and from the "WxH@K" text form. parse first needs two-to-four-digit sizes and a
 * scale of 1, 2 or 3, then rejects widths outside 200–2000 and heights outside 400–4000 points.
 */
#include "services/DeviceProfile.h"

#include <QRegularExpression>

namespace parvello {

namespace {
DeviceProfile &currentProfile() {
  // Built on first call with the struct's defaults (375x812@3); current() hands out a reference,
  // so holders see later setCurrent changes.
  static DeviceProfile profile;
  return profile;
}
} // namespace

QString DeviceProfile::toString() const {
  return QStringLiteral("%1x%2@%3").arg(widthPt).arg(heightPt).arg(scale);
}

std::optional<DeviceProfile> DeviceProfile::parse(const QString &text) {
  // Example: " 375x667@2 " is trimmed and accepted; "375x667@4" fails here, and "300x300@2"
  // matches but is refused below for its height.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{2,4})x(\\d{2,4})@([123])$"));
  const auto match = pattern.match(text.trimmed());
  if (!match.hasMatch())
    return std::nullopt;
  DeviceProfile profile{match.captured(1).toInt(), match.captured(2).toInt(),
                        match.captured(3).toInt()};
  if (profile.widthPt < 200 || profile.heightPt < 400 || profile.widthPt > 2000 ||
      profile.heightPt > 4000)
    return std::nullopt;
  return profile;
}

const DeviceProfile &DeviceProfile::current() {
  return currentProfile();
}

void DeviceProfile::setCurrent(const DeviceProfile &profile) {
  currentProfile() = profile;
}

} // namespace parvello
