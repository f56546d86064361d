/*
 * Reads and writes the user defaults in an INI file. Each call opens a fresh QSettings, so a read
 * sees the file as it is now and a write is synced to disk before the call returns. setFileName
 * sends every later call to another file until it is set back to empty.
 */
#include "services/Settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace parvello {

namespace {
QString &overrideFile() {
  static QString file;
  return file;
}
} // namespace

void Settings::setFileName(const QString &fileName) {
  overrideFile() = fileName;
}

QString Settings::fileName() {
  if (!overrideFile().isEmpty())
    return overrideFile();
  // With no override, the file is in the generic config folder under
  // Organization/Application.conf.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/%1/%2.conf")
             .arg(QLatin1String(kOrganization), QLatin1String(kApplication));
}

QString Settings::string(const QString &key, const QString &fallback) {
  const QSettings store(fileName(), QSettings::IniFormat);
  return store.value(key, fallback).toString();
}

bool Settings::setString(const QString &key, const QString &value) {
  QSettings store(fileName(), QSettings::IniFormat);
  store.setValue(key, value);
  // Syncing here lets status() report a failed write to the caller instead of losing it later.
  store.sync();
  return store.status() == QSettings::NoError;
}

QStringList Settings::stringList(const QString &key) {
  const QSettings store(fileName(), QSettings::IniFormat);
  return store.value(key).toStringList();
}

bool Settings::setStringList(const QString &key, const QStringList &values) {
  QSettings store(fileName(), QSettings::IniFormat);
  store.setValue(key, values);
  store.sync();
  return store.status() == QSettings::NoError;
}

} // namespace parvello
