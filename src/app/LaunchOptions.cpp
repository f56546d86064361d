/*
 * Turns the process arguments into a LaunchOptions::Parsed. The options and one optional
 * positional photo are declared on a QCommandLineParser, then checked in a fixed order, and the
 * first problem found becomes an Error carrying its message. Help and version return before any
 * option is validated. Paths that pass their checks are stored as absolute paths.
 */
#include "app/LaunchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace parvello {

namespace {
// Translates under the "LaunchOptions" context, because LaunchOptions is a plain struct with no
// tr() of its own.
QString tr(const char *text) {
  return QCoreApplication::translate("LaunchOptions", text);
}
} // namespace

LaunchOptions::Parsed LaunchOptions::parse(const QStringList &arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      tr("Parvello, a photo editor for phones, in a phone-shaped window."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                tr("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"), tr("Show the version and exit."));
  // The default "375x812@3" applies when --device is absent, so parser.value(device) always has
  // text to hand to DeviceProfile::parse.
  const QCommandLineOption device(
      QStringLiteral("device"),
      tr("The phone to emulate: width x height in points @ pixels per point (default 375x812@3)."),
      QStringLiteral("WxH@K"), QStringLiteral("375x812@3"));
  const QCommandLineOption library(
      QStringLiteral("library"),
      tr("Folder where saved pictures go (default: the Parvello folder in your Pictures)."),
      QStringLiteral("DIR"));
  const QCommandLineOption assets(QStringLiteral("assets"),
                                  tr("Folder of artwork and fonts (default: next to the program)."),
                                  QStringLiteral("DIR"));
  const QCommandLineOption camera(
      QStringLiteral("camera"),
      tr("Feed the camera from a video file (played in a loop) or a picture instead of a camera "
         "device, e.g. on a machine without a camera."),
      QStringLiteral("FILE"));
  parser.addOptions({help, version, device, library, assets, camera});
  parser.addPositionalArgument(QStringLiteral("PHOTO"), tr("A photo to open in the editor."),
                               QStringLiteral("[PHOTO]"));

  Parsed result;
  // Sets the outcome and message on the shared result and returns a copy, so each check ends the
  // parse in one return. Options filled in before the failure stay in that copy.
  auto fail = [&result](const QString &message) {
    result.outcome = Outcome::Error;
    result.text = message;
    return result;
  };
  if (!parser.parse(arguments))
    return fail(parser.errorText());
  if (parser.isSet(help)) {
    result.outcome = Outcome::ShowHelp;
    // Wherever the help text holds the "<executable_name>" placeholder, it is shown as parvello.
    result.text =
        parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("parvello"));
    return result;
  }
  if (parser.isSet(version)) {
    result.outcome = Outcome::ShowVersion;
    return result;
  }

  const QString deviceText = parser.value(device);
  const auto profile = DeviceProfile::parse(deviceText);
  // DeviceProfile::parse yields no value for text it rejects; the message restates the accepted
  // form and echoes the rejected text.
  if (!profile)
    return fail(tr("--device wants WxH@K with a width of 200 to 2000 points, a height of 400 to "
                   "4000 points and a scale of 1, 2 or 3, e.g. 375x812@3 (got \"%1\").")
                    .arg(deviceText));
  result.options.device = *profile;

  if (parser.isSet(library)) {
    const QString dir = parser.value(library);
    const QFileInfo info(dir);
    // A library folder need not exist yet, but an empty value or an existing non-folder is
    // refused. For example, --library on a new path passes, while an existing photo.jpg fails.
    if (dir.isEmpty() || (info.exists() && !info.isDir()))
      return fail(tr("--library wants a folder; \"%1\" is not one.").arg(dir));
    result.options.libraryDir = info.absoluteFilePath();
  }
  if (parser.isSet(assets)) {
    const QString dir = parser.value(assets);
    const QFileInfo info(dir);
    // isDir is false for a missing path, so the assets folder must already exist.
    if (!info.isDir())
      return fail(tr("--assets wants an existing folder; \"%1\" is not one.").arg(dir));
    result.options.assetsDir = info.absoluteFilePath();
  }

  if (parser.isSet(camera)) {
    const QString file = parser.value(camera);
    const QFileInfo info(file);
    // The camera file must exist, be a file and be readable; its contents are only examined later,
    // by the camera pipeline.
    if (!info.isFile() || !info.isReadable())
      return fail(
          tr("--camera wants a readable video or picture file; \"%1\" is not one.").arg(file));
    result.options.cameraFile = info.absoluteFilePath();
  }

  const QStringList photos = parser.positionalArguments();
  // Only one positional photo is accepted; "parvello a.jpg b.jpg" fails with "got 2".
  if (photos.size() > 1)
    return fail(tr("Give at most one photo to open (got %1).").arg(photos.size()));
  if (!photos.isEmpty())
    result.options.photo = QFileInfo(photos.first()).absoluteFilePath();
  return result;
}

} // namespace parvello
