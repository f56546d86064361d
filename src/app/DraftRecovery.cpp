/*
 * Reads drafts through DraftFile and DraftFolder and talks to the user with alerts over a given
 * screen. offerOnStart checks that the first kept draft reads, then asks; "Continue" goes through
 * reopen. reopen reads the draft and its photo, builds the editor through EditorHandOff, presents
 * it, and restores the draft into it. Every failure goes through refuse, which moves the folder
 * aside and reports where it went.
 */
#include "app/DraftRecovery.h"

#include "app/EditorHandOff.h"
#include "canvas/DraftFile.h"
#include "editor/EditorDraft.h"
#include "editor/PhotoFrameView.h"
#include "services/DraftFolder.h"
#include "uikit/AlertView.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>

namespace parvello {

namespace {

QString tr(const char *text) {
  return QCoreApplication::translate("DraftRecovery", text);
}

// Moves a draft that cannot be opened aside and says why and where.
void refuse(ViewController *screen, const QString &folder, const QString &why) {
  QString error;
  const QString aside = DraftFolder::moveAside(folder, &error);
  // An empty result from moveAside means the move failed: the message then gives its error and the
  // folder where the draft stays.
  const QString where = aside.isEmpty()
                            ? tr("It could not be moved aside (%1) and stays in %2.")
                                  .arg(error, QDir::toNativeSeparators(folder))
                            : tr("It was moved to %1.").arg(QDir::toNativeSeparators(aside));
  showAlert(screen, tr("Draft Can't Be Opened"), why + QLatin1Char('\n') + where, {tr("OK")});
}

} // namespace

void DraftRecovery::offerOnStart(ViewController *screen) {
  const QList<DraftFolder::Entry> kept = DraftFolder::kept();
  // Without kept drafts or a screen to show over, nothing is asked.
  if (kept.isEmpty() || !screen)
    return;
  const DraftFolder::Entry newest = kept.first();
  // Reading now means a broken draft is refused at start, not after the user picks Continue.
  const DraftFile::Loaded loaded = DraftFile::read(newest.path);
  if (!loaded.draft) {
    refuse(screen, newest.path,
           tr("The edit left last time cannot be opened. %1").arg(loaded.message));
    return;
  }
  const QString when = QLocale().toString(newest.written.toLocalTime(), QLocale::ShortFormat);
  // The buttons may fire after the screen is gone: the QPointer then reads null and Continue does
  // nothing. Discard holds only the folder and removes it regardless.
  QPointer<ViewController> host(screen);
  const QString folder = newest.path;
  AlertView *alert = showAlert(screen, tr("Continue editing?"),
                               tr("Parvello kept the edit you were working on (%1).").arg(when),
                               {tr("Continue"), tr("Discard")},
                               {[host, folder] {
                                  if (host)
                                    reopen(host, folder);
                                },
                                [folder] { DraftFolder::remove(folder); }});
  // Esc keeps the draft for the Drafts album: only the button discards.
  alert->setEscapeButton(0);
}

bool DraftRecovery::reopen(ViewController *presenter, const QString &folder) {
  // Read again here because the draft may have changed since it was offered, and the Drafts album
  // calls in directly.
  const DraftFile::Loaded loaded = DraftFile::read(folder);
  if (!loaded.draft) {
    refuse(presenter, folder, loaded.message);
    return false;
  }
  const Draft &draft = *loaded.draft;
  QString error;
  const Image photo = DraftFile::readPicture(folder, draft.photo, &error);
  if (photo.isNull()) {
    refuse(presenter, folder, tr("Its photo cannot be read (%1).").arg(error));
    return false;
  }
  // The draft's metadata goes onto the photo before the editor receives it.
  ViewController *screen = EditorHandOff::makeEditor(photo.withMetadata(draft.metadata));
  auto *editor = qobject_cast<PhotoFrameView *>(screen);
  // makeEditor can return nullptr or another screen type; deleting a nullptr does nothing.
  if (!editor) {
    delete screen;
    showAlert(presenter, tr("Can't Edit"), tr("The editor could not be opened."), {tr("OK")});
    return false;
  }
  // Presented before restoring, without animation. If restore fails, the editor is dismissed again
  // and the folder moved aside.
  presenter->presentViewController(editor, false);
  if (!editor->draft().restore(draft, folder, &error)) {
    editor->dismissViewControllerAnimated(false);
    refuse(presenter, folder, tr("It cannot be read (%1).").arg(error));
    return false;
  }
  // Replaces the true that makeEditor sets.
  editor->setIsFirst(false);
  return true;
}

} // namespace parvello
