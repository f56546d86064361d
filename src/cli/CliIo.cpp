/*
 * Wraps the output and error streams for the command-line tools. fail prints a prefixed message
 * and hands back its code, so a body can end with return fail(...). read and readAsset turn load
 * errors into messages and empty results. checkOutput tests, in order, the suffix's format,
 * sameness with any input, a folder and replaceability. write then encodes into a staged file
 * beside the target and swaps it in.
 */
#include "cli/CliIo.h"

#include "pixels/PhotoEncoder.h"
#include "services/Assets.h"
#include "services/StagedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace parvello {

namespace {

// The file a path names after resolving links and "..", also for a file
// that does not exist yet (its folder is resolved instead).
QString canonical(const QString &path) {
  const QFileInfo info(path);
  if (info.exists())
    return info.canonicalFilePath();
  // When even the folder is missing, canonicalPath is empty and the absolute path is returned
  // without resolving links.
  const QString dir = info.absoluteDir().canonicalPath();
  return dir.isEmpty() ? info.absoluteFilePath() : dir + QLatin1Char('/') + info.fileName();
}

QByteArray formatOf(const QString &path) {
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  // The format is the lowercased suffix, and only if Qt can write it: "Out.JPG" gives "jpg"; a
  // missing or unknown suffix gives an empty array, which checkOutput reports.
  return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

} // namespace

int CliIo::fail(int code, const QString &message) {
  err_ << "parvello-cli: " << message << Qt::endl;
  return code;
}

std::optional<Image> CliIo::read(const QString &path, const QString &role) {
  QString error;
  Image image = Image::fromFile(path, &error);
  if (image.isNull()) {
    fail(ExitBadInput, QStringLiteral("cannot use %1 \"%2\": %3").arg(role, path, error));
    return std::nullopt;
  }
  return image;
}

std::optional<Image> CliIo::readAsset(const QString &nameOrPath, const QString &role, int *code) {
  *code = ExitBadInput;
  // Anything that exists or contains a slash or dot counts as a file: "Parvello3" is looked up in
  // the asset folder, while a missing "look.png" goes to read, which reports it.
  const bool looksLikeFile =
      QFileInfo::exists(nameOrPath) || nameOrPath.contains('/') || nameOrPath.contains('.');
  if (looksLikeFile)
    return read(nameOrPath, role);
  const QString path = Assets::path(nameOrPath);
  if (path.isEmpty()) {
    *code = fail(ExitUsage, QStringLiteral("unknown %1 \"%2\": no such picture in the asset "
                                           "folder %3")
                                .arg(role, nameOrPath, Assets::root()));
    return std::nullopt;
  }
  return read(path, role);
}

int CliIo::checkOutput(const QString &output, const QStringList &inputs) {
  if (formatOf(output).isEmpty())
    return fail(ExitUsage, QStringLiteral("cannot tell the picture format of \"%1\" from its "
                                          "suffix (use .png or .jpg)")
                               .arg(output));
  const QString target = canonical(output);
  // Comparing resolved paths catches an output that reaches an input through a link or "..".
  for (const QString &input : inputs)
    if (canonical(input) == target)
      return fail(ExitBadOutput,
                  QStringLiteral("refusing to overwrite the input \"%1\"; choose another output")
                      .arg(input));
  if (QFileInfo(output).isDir())
    return fail(ExitBadOutput, QStringLiteral("\"%1\" is a folder").arg(output));
  // The second call with force allowed only decides whether to suggest --force in the message.
  if (const QString why = StagedFile::whyNotReplaceable(output, replaceReadOnly_); !why.isEmpty())
    return fail(ExitBadOutput, QStringLiteral("will not replace \"%1\": %2%3")
                                   .arg(output, why,
                                        StagedFile::whyNotReplaceable(output, true).isEmpty()
                                            ? QStringLiteral(" (--force replaces it)")
                                            : QString()));
  return ExitOk;
}

int CliIo::write(const Image &image, const QString &path) {
  const auto cantWrite = [&](const QString &why) {
    return fail(ExitBadOutput, QStringLiteral("cannot write \"%1\": %2").arg(path, why));
  };
  // A link is followed so its target is replaced, and the staged file is opened in the target's
  // folder rather than the link's.
  const QString target = StagedFile::followLinks(path);
  StagedFile file(QFileInfo(target).absolutePath());
  if (!file.isOpen())
    return cantWrite(file.errorString());
  QString reason;
  if (!PhotoEncoder::write(image, formatOf(path), *file.device(), &reason))
    return cantWrite(file.errorString().isEmpty() ? reason : file.errorString());
  if (!file.replace(target))
    return cantWrite(file.errorString());
  return ExitOk;
}

} // namespace parvello
