#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace parvello {

// The phone screen the app emulates: its size in points and its pixels per
// point. Every geometry rule reads the current profile.
struct DeviceProfile {
  int widthPt = 375;
  int heightPt = 812;
  int scale = 3;

  QSize sizePt() const { return {widthPt, heightPt}; }
  QString toString() const;

  // "WxH@K", e.g. "375x667@2"; nothing for a malformed or absurd value.
  static std::optional<DeviceProfile> parse(const QString &text);

  static const DeviceProfile &current();
  static void setCurrent(const DeviceProfile &profile);
};

} // namespace parvello
