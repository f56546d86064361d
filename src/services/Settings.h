#pragma once

#include <QString>
#include <QStringList>

namespace parvello {

// The app's user defaults: a small key/value store in the app's own settings
// file (~/.config/Parvello/Parvello.conf unless redirected, e.g. by tests).
class Settings {
public:
  static constexpr const char *kOrganization = "Parvello";
  static constexpr const char *kApplication = "Parvello";

  // Where the store lives; an empty name restores the default file.
  static void setFileName(const QString &fileName);
  static QString fileName();

  // The string stored under `key`, or `fallback` when there is none.
  static QString string(const QString &key, const QString &fallback = {});
  // Stores and writes through at once; false when the file could not be written.
  static bool setString(const QString &key, const QString &value);
  // A list of strings under `key`, empty when there is none.
  static QStringList stringList(const QString &key);
  static bool setStringList(const QString &key, const QStringList &values);
};

} // namespace parvello
