/*
 * Keeps a draft's folder on disk: one description file in Draft's JSON form and one lossless
 * picture file per name the draft refers to. read turns each way a folder can fail into a Problem
 * and a message for the user, and checks that every named picture exists before returning the
 * draft. write and writePicture both go through StagedFile, so the description is replaced whole
 * and a picture only appears under its name once fully written. unusedPictures lists the leftover
 * picture files, which the caller removes once the new description is on disk.
 */
#include "canvas/DraftFile.h"

#include "canvas/LosslessPictureFile.h"
#include "services/DraftFolder.h"
#include "services/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace parvello {

namespace {

QString in(const QString &folder, const QString &name) {
  return folder + QLatin1Char('/') + name;
}

} // namespace

DraftFile::Loaded DraftFile::read(const QString &folder) {
  // A description that is absent or cannot be opened counts as MissingFile, the same as a missing
  // picture.
  QFile file(in(folder, DraftFolder::kDescriptionFile));
  if (!file.open(QIODevice::ReadOnly))
    return {std::nullopt, Problem::MissingFile,
            QStringLiteral("Its description could not be read (%1).").arg(file.errorString())};
  Draft::Problem problem = Draft::Problem::None;
  QString error;
  std::optional<Draft> draft = Draft::fromJson(file.readAll(), &problem, &error);
  // Newer is kept apart from Damaged so that a draft from a newer version is not reported as
  // broken; fromJson's `error` is put into the sentence as it stands.
  if (!draft && problem == Draft::Problem::Newer)
    return {std::nullopt, Problem::Newer, QStringLiteral("It was %1.").arg(error)};
  if (!draft)
    return {std::nullopt, Problem::Damaged, QStringLiteral("It is damaged: %1.").arg(error)};
  // Only existence is checked here; the pixels are read later through readPicture.
  for (const QString &name : draft->pictures())
    if (!QFile::exists(in(folder, name)))
      return {std::nullopt, Problem::MissingFile,
              QStringLiteral("Its picture %1 is missing.").arg(name)};
  return {std::move(draft), Problem::None, {}};
}

bool DraftFile::write(const QString &folder, const Draft &draft, QString *error) {
  StagedFile staged(folder);
  const QByteArray json = QJsonDocument(draft.toJson()).toJson(QJsonDocument::Indented);
  // Short-circuit order: the old description is replaced only if the staged file opened and took
  // every byte, so on any failure the previous description stays as it was.
  if (!staged.isOpen() || staged.device()->write(json) != json.size() ||
      !staged.replace(in(folder, DraftFolder::kDescriptionFile))) {
    if (error)
      *error = staged.errorString();
    return false;
  }
  return true;
}

bool DraftFile::writePicture(const QString &folder, const QString &name, const Image &picture,
                             QString *error) {
  const QString path = in(folder, name);
  // An existing file under the name is taken to be this picture and is left alone. This lets a
  // caller pass pictures that are already on disk at no cost.
  if (QFile::exists(path))
    return true;
  StagedFile staged(folder);
  if (!staged.isOpen() || !LosslessPictureFile::write(picture, *staged.device(), error)) {
    // LosslessPictureFile's own reason is kept; the staged file's error only fills in when it gave
    // none.
    if (error && error->isEmpty())
      *error = staged.errorString();
    return false;
  }
  // Only Failed counts as an error; any other outcome of claim is taken to mean the picture is now
  // under `path`.
  if (staged.claim(path) == StagedFile::Claim::Failed) {
    if (error)
      *error = staged.errorString();
    return false;
  }
  return true;
}

Image DraftFile::readPicture(const QString &folder, const QString &name, QString *error) {
  return LosslessPictureFile::read(in(folder, name), error);
}

QStringList DraftFile::unusedPictures(const QString &folder, const Draft &draft) {
  // Only files with the lossless suffix are listed, so the description and the thumbnail are never
  // candidates. removeAll drops a name however many times pictures() might give it.
  QStringList unused =
      QDir(folder).entryList({QLatin1Char('*') + LosslessPictureFile::kSuffix}, QDir::Files);
  for (const QString &name : draft.pictures())
    unused.removeAll(name);
  return unused;
}

} // namespace parvello
