/*
 * Implements `draft`, which lists the drafts kept by DraftFolder or renders one to a file. The
 * app's organisation and application names are set first so DraftFolder resolves the same data
 * folder as the app. list loads each draft only to report its sticker and state counts. render
 * loads a draft, reads each picture its description asks for once, stops on the first unreadable
 * picture, and draws the canvas at the draft's export scale with the draft's metadata.
 */
#include "cli/DraftCommand.h"

#include "canvas/CanvasRenderer.h"
#include "canvas/DraftFile.h"
#include "cli/CliIo.h"
#include "services/DraftFolder.h"
#include "services/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace parvello {

namespace {

// The app's data folder, as the app names it.
void nameTheApp() {
  // run calls this before any DraftFolder lookup, since the folder depends on these names.
  QCoreApplication::setOrganizationName(QString::fromLatin1(Settings::kOrganization));
  QCoreApplication::setApplicationName(QString::fromLatin1(Settings::kApplication));
}

int list(CliIo &io) {
  const QList<DraftFolder::Entry> kept = DraftFolder::kept();
  for (const DraftFolder::Entry &entry : kept) {
    const DraftFile::Loaded loaded = DraftFile::read(entry.path);
    // A draft that fails to load is still listed, with the loader's reason, and list still exits
    // with 0.
    const QString state = loaded.draft ? QStringLiteral("%1 stickers, %2 states")
                                             .arg(loaded.draft->stickers.size())
                                             .arg(loaded.draft->undo.size())
                                       : QStringLiteral("cannot be opened: %1").arg(loaded.message);
    // Tab-separated fields: folder name, time written in UTC as ISO 8601, and the state text.
    io.out() << QFileInfo(entry.path).fileName() << '\t'
             << entry.written.toUTC().toString(Qt::ISODate) << '\t' << state << '\n';
  }
  if (kept.isEmpty())
    io.out() << "no drafts in " << QDir::toNativeSeparators(DraftFolder::root()) << '\n';
  return ExitOk;
}

int render(const QString &name, const QString &out, CliIo &io) {
  // A folder, or the name `list` shows.
  const QString folder =
      QFileInfo(name).isDir() ? name : DraftFolder::root() + QLatin1Char('/') + name;
  // No inputs are passed, so OUT is checked only on its own before the draft is read.
  if (const int code = io.checkOutput(out, {}))
    return code;
  const DraftFile::Loaded loaded = DraftFile::read(folder);
  if (!loaded.draft)
    return io.fail(
        ExitBadInput,
        QStringLiteral("the draft \"%1\" cannot be opened: %2").arg(name, loaded.message));
  const Draft &draft = *loaded.draft;
  QHash<QString, Image> read;
  QString error;
  // describe calls this for each picture it needs; results are cached by name, failed ones
  // included, so each file is read at most once. Only the first failure's reason is kept, and it
  // stops the render after describe returns.
  const CanvasDescription canvas = draft.describe([&](const QString &picture) {
    if (!read.contains(picture)) {
      QString why;
      read.insert(picture, DraftFile::readPicture(folder, picture, &why));
      if (read.value(picture).isNull() && error.isEmpty())
        error = why;
    }
    return read.value(picture);
  });
  if (!error.isEmpty())
    return io.fail(ExitBadInput,
                   QStringLiteral("the draft \"%1\" cannot be opened: %2").arg(name, error));
  const Image picture = CanvasRenderer::render(canvas, draft.exportScale);
  // A null picture means the canvas drew nothing, which is reported as bad input.
  if (picture.isNull())
    return io.fail(ExitBadInput, QStringLiteral("the draft \"%1\" draws nothing").arg(name));
  return io.write(picture.withMetadata(draft.metadata), out);
}

int run(const QStringList &args, CliIo &io) {
  nameTheApp();
  // Only these two exact word shapes are accepted; anything else is a usage error.
  if (args.size() == 1 && args[0] == "list")
    return list(io);
  if (args.size() == 3 && args[0] == "render")
    return render(args[1], args[2], io);
  return io.fail(ExitUsage, QStringLiteral("draft takes \"list\" or \"render DRAFT OUT\""));
}

} // namespace

CliCommand DraftCommand::command() {
  return {"draft", "list | render DRAFT OUT",
          "the kept drafts of edits in progress (name, time written, contents), or a draft's "
          "canvas drawn at full size as Save draws it (DRAFT: a name from the list or a "
          "draft's folder); drafts are read from $PARVELLO_DRAFTS or the app's data folder",
          CliCommand::kOptions, run};
}

} // namespace parvello
