#pragma once

#include "canvas/CanvasDescription.h"
#include "canvas/TextStyle.h"
#include "pixels/PhotoMetadata.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace parvello {

// One layer or sticker of a draft: how the canvas draws it (as in a
// CanvasPicture) and how the editor holds it, so it comes back editable.
// Pictures are named by their file in the draft's folder.
struct DraftItem {
  // The picture's file; empty for none and for a text.
  QString picture;
  QRectF boundsPt;
  QTransform toCanvas;
  PictureFit fit = PictureFit::Fill;
  qreal opacity = 1;
  bool visible = true;
  // A layer: its centre and its transform about it. A sticker: its
  // container's centre, turn and scale, and `transform` is its content's
  // own (the mirror of the flip handle).
  QPointF center;
  QTransform transform;
  qreal rotation = 0;
  qreal scale = 1;
  // A text sticker's style; its frame's width is boundsPt's.
  std::optional<TextStyle> text;

  bool operator==(const DraftItem &) const = default;
};

// Everything an edit in progress needs to come back exactly: the photo as
// given, the history (states named by their files, oldest first), the
// committed photo, the three layers and the stickers bottom to top. The
// JSON form is described in docs/DRAFTS.md.
struct Draft {
  static constexpr int kVersion = 1;
  static inline const QString kFormat = QStringLiteral("parvello-draft");

  QDateTime written;
  QSizeF canvasPt;
  // Pixels per point of the picture Save would make (ExportSize).
  qreal exportScale = 1;
  QString photo;
  PhotoMetadata metadata;
  QStringList undo;
  QStringList redo;
  QStringList snapshot;
  QString current;
  DraftItem background;
  DraftItem photoLayer;
  DraftItem frame;
  std::vector<DraftItem> stickers;

  // Every picture file the draft refers to, once each.
  QStringList pictures() const;
  // The canvas it describes, with pictures from `picture` (by file name).
  CanvasDescription describe(const std::function<Image(const QString &)> &picture) const;

  QJsonObject toJson() const;
  enum class Problem { None, Damaged, Newer };
  // The draft in `json`; nothing, with why in `problem` and `error`, when
  // it is damaged or from a newer version.
  static std::optional<Draft> fromJson(const QByteArray &json, Problem *problem, QString *error);

  bool operator==(const Draft &) const = default;
};

} // namespace parvello
