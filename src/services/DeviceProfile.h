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

  // Phones 812 points tall and more have a notch above and a home indicator
  // below; the rules that follow are the only place that decides it.
  bool hasHomeIndicator() const { return heightPt >= 812; }
  // The status-bar band at the top of every screen.
  int safeTopPt() const { return hasHomeIndicator() ? 44 : 20; }
  // What the home indicator keeps free at the bottom.
  int safeBottomPt() const { return hasHomeIndicator() ? 34 : 8; }
  // Where the editor's canvas begins.
  int canvasTopPt() const { return hasHomeIndicator() ? 140 : 120; }
  // Where the camera's preview begins.
  int cameraPreviewTopPt() const { return hasHomeIndicator() ? 88 : 64; }
  QString toString() const;

  // "WxH@K", e.g. "375x667@2"; nothing for a malformed or absurd value.
  static std::optional<DeviceProfile> parse(const QString &text);

  static const DeviceProfile &current();
  static void setCurrent(const DeviceProfile &profile);
};

} // namespace parvello
