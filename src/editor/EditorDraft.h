#pragma once

#include "canvas/Draft.h"
#include "editor/HistoryImage.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

namespace parvello {

class DraftFolder;
class DraftWriter;
class PhotoFrameView;

// Keeps the editor's edit in progress on disk as a draft (see Draft and
// DraftFolder). Whenever an interaction ends (a click, a drag, a key) or
// the history changes, it compares the editor's state with the draft last
// written and, when they differ, hands the new draft to a DraftWriter: the
// screen only waits for a description of the state, never for the disk.
// The draft's folder is made at the first edit. Pictures are named once
// and shared between drafts; history states name the file that holds them,
// so the history reads them back from there instead of keeping its own copy.
class EditorDraft : public QObject {
  Q_OBJECT
public:
  explicit EditorDraft(PhotoFrameView &editor);
  ~EditorDraft() override;

  // Brings the draft in `folder` back into the editor, which was opened on
  // the draft's photo (its `photo` picture with its metadata), and goes on
  // writing there. False, with the reason in `error`, when a picture cannot
  // be read or another editor has the draft; the editor is then as it was
  // opened.
  bool restore(const Draft &draft, const QString &folder, QString *error);

  // The folder of the draft, empty before the first edit.
  QString folder() const;
  // Writes the state now if it changed since the last draft.
  void update();
  // Writes what changed and waits until it is on disk (the editor closes).
  void finish();
  // Deletes the draft after a successful save; editing on starts a new one.
  void discard();
  // Deletes the draft for good: the user discarded the edit and the editor
  // goes.
  void end();

Q_SIGNALS:
  // A draft was written to disk, or could not be.
  void written();
  void failed(const QString &error);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The editor's state as a draft; fills `pictures` with those that may
  // still need writing.
  Draft describe(std::vector<std::pair<QString, Image>> &pictures);
  QString pictureName(const Image &image, std::vector<std::pair<QString, Image>> &pictures);
  QString stateName(const HistoryImage &state, std::vector<std::pair<QString, Image>> &pictures);
  void schedule();
  void wrote(const QString &folder, const QStringList &pictures);
  void reportFailure(const QString &error);

  PhotoFrameView &editor_;
  DraftWriter *writer_;
  std::unique_ptr<DraftFolder> folder_;
  std::optional<Draft> lastDraft_;
  bool scheduled_ = false;
  bool reportedFailure_ = false;
  bool ended_ = false;
  // Names given to pictures, by their pixels (QImage::cacheKey), and the
  // states behind history pictures, until their files are written.
  QString session_;
  int nextName_ = 0;
  QHash<std::pair<qint64, double>, QString> names_;
  std::map<QString, std::weak_ptr<HistorySlot>> states_;
};

} // namespace parvello
