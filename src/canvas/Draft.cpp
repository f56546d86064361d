/*
 * Saves and reads an editor draft as JSON and turns a draft into a CanvasDescription. toJson
 * writes the canvas size, export scale, photo file, metadata, undo history and every layer or
 * sticker item, with transforms as nine numbers and colours as four 16-bit channels. fromJson
 * checks the format name and version first, then reads every field through Fields, which records
 * only the first problem and lets reading go on with default values. Any picture name that
 * contains a slash or starts with a dot is rejected. describe loads pictures through the caller's
 * function and leaves out hidden items.
 */
#include "canvas/Draft.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace parvello {

namespace {

// A fit is written as the name at its enum value and read back as the index of that name, so this
// order is the mapping stored in drafts.
const QStringList kFits = {QStringLiteral("fill"), QStringLiteral("aspectFit"),
                           QStringLiteral("aspectFill"), QStringLiteral("center")};

QJsonArray numbers(std::initializer_list<double> values) {
  QJsonArray array;
  for (double value : values)
    array.append(value);
  return array;
}

QJsonArray toJson(const QTransform &t) {
  // Row by row, m11 to m33: the same order the reader passes back to QTransform's constructor.
  return numbers({t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()});
}

// Every channel at its full 16 bits, so a colour with a fractional alpha
// comes back the same.
QJsonArray toJson(const QColor &color) {
  const QRgba64 c = color.rgba64();
  return numbers({double(c.red()), double(c.green()), double(c.blue()), double(c.alpha())});
}

QJsonObject toJson(const TextStyle &s) {
  // The font as QFont::toString, read back with fromString; the alignment as its flags' integer.
  return {{QStringLiteral("text"), s.text},
          {QStringLiteral("font"), s.font.toString()},
          {QStringLiteral("fill"), toJson(s.fill)},
          {QStringLiteral("strokeColor"), toJson(s.strokeColor)},
          {QStringLiteral("strokeWidth"), s.strokeWidth},
          {QStringLiteral("kerning"), s.kerning},
          {QStringLiteral("lineSpacing"), s.lineSpacing},
          {QStringLiteral("alignment"), int(s.alignment)},
          {QStringLiteral("opacity"), s.opacity},
          {QStringLiteral("shadowColor"), toJson(s.shadowColor)},
          {QStringLiteral("shadowOpacity"), s.shadowOpacity},
          {QStringLiteral("shadowOffset"), numbers({s.shadowOffset.x(), s.shadowOffset.y()})},
          {QStringLiteral("shadowRadius"), s.shadowRadius},
          {QStringLiteral("background"), toJson(s.background)}};
}

QJsonObject toJson(const DraftItem &item) {
  const QRectF &b = item.boundsPt;
  QJsonObject json{{QStringLiteral("picture"), item.picture},
                   {QStringLiteral("bounds"), numbers({b.x(), b.y(), b.width(), b.height()})},
                   {QStringLiteral("toCanvas"), toJson(item.toCanvas)},
                   {QStringLiteral("fit"), kFits.value(int(item.fit))},
                   {QStringLiteral("opacity"), item.opacity},
                   {QStringLiteral("visible"), item.visible},
                   {QStringLiteral("center"), numbers({item.center.x(), item.center.y()})},
                   {QStringLiteral("transform"), toJson(item.transform)},
                   {QStringLiteral("rotation"), item.rotation},
                   {QStringLiteral("scale"), item.scale}};
  // Written only for text stickers; the reader uses the key's presence to tell text from picture.
  if (item.text)
    json.insert(QStringLiteral("text"), toJson(*item.text));
  return json;
}

// Reads fields, remembering the first one that is missing or of the wrong
// kind.
class Fields {
public:
  // Empty until the first failure; later failures leave it unchanged, so the message names the
  // first bad field.
  QString error;

  QJsonValue field(const QJsonObject &object, const QString &key, QJsonValue::Type type) {
    const QJsonValue value = object.value(key);
    // The value is returned even when its type is wrong, so the caller goes on with the
    // conversion's default (empty string, 0, false, empty object or array).
    if (value.type() != type && error.isEmpty())
      error = QStringLiteral("the field \"%1\" is missing or not valid").arg(key);
    return value;
  }
  QString string(const QJsonObject &o, const QString &key) {
    return field(o, key, QJsonValue::String).toString();
  }
  double number(const QJsonObject &o, const QString &key) {
    return field(o, key, QJsonValue::Double).toDouble();
  }
  bool boolean(const QJsonObject &o, const QString &key) {
    return field(o, key, QJsonValue::Bool).toBool();
  }
  QJsonObject object(const QJsonObject &o, const QString &key) {
    return field(o, key, QJsonValue::Object).toObject();
  }
  // `count` numbers.
  std::vector<double> numbers(const QJsonObject &o, const QString &key, int count) {
    const QJsonArray array = field(o, key, QJsonValue::Array).toArray();
    // Always returns exactly `count` values, zero-filled when the array is wrong, so callers can
    // index it without checks; a 3-number bounds gives {0, 0, 0, 0}.
    std::vector<double> values(count, 0);
    if (array.size() != count) {
      fail(key);
      return values;
    }
    for (int i = 0; i < count; ++i) {
      // A non-number entry fails but the loop goes on, reading it as 0.
      if (!array.at(i).isDouble())
        fail(key);
      values[i] = array.at(i).toDouble();
    }
    return values;
  }
  QStringList strings(const QJsonObject &o, const QString &key) {
    QStringList list;
    for (const QJsonValue &value : field(o, key, QJsonValue::Array).toArray()) {
      // Non-string or empty entries fail but are still added, so the list keeps the array's
      // length; an empty array is accepted.
      if (!value.isString() || value.toString().isEmpty())
        fail(key);
      list << value.toString();
    }
    return list;
  }
  QTransform transform(const QJsonObject &o, const QString &key) {
    const std::vector<double> m = numbers(o, key, 9);
    // A bad matrix arrives as nine zeros, so this never reads past the vector.
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
  }
  QColor color(const QJsonObject &o, const QString &key) {
    const std::vector<double> c = numbers(o, key, 4);
    // Channels must be whole numbers in 0..65535, exactly what toJson writes from QRgba64.
    for (double channel : c)
      if (channel < 0 || channel > 65535 || channel != std::floor(channel))
        fail(key);
    return QColor::fromRgba64(quint16(c[0]), quint16(c[1]), quint16(c[2]), quint16(c[3]));
  }
  void fail(const QString &key) {
    if (error.isEmpty())
      error = QStringLiteral("the field \"%1\" is not valid").arg(key);
  }

  TextStyle textStyle(const QJsonObject &o) {
    TextStyle s;
    s.text = string(o, QStringLiteral("text"));
    // fromString returns false for a description it cannot read.
    if (!s.font.fromString(string(o, QStringLiteral("font"))))
      fail(QStringLiteral("font"));
    s.fill = color(o, QStringLiteral("fill"));
    s.strokeColor = color(o, QStringLiteral("strokeColor"));
    s.strokeWidth = number(o, QStringLiteral("strokeWidth"));
    s.kerning = number(o, QStringLiteral("kerning"));
    s.lineSpacing = number(o, QStringLiteral("lineSpacing"));
    // The flag bits come back from the integer written by toJson.
    s.alignment = Qt::Alignment(int(number(o, QStringLiteral("alignment"))));
    s.opacity = number(o, QStringLiteral("opacity"));
    s.shadowColor = color(o, QStringLiteral("shadowColor"));
    s.shadowOpacity = number(o, QStringLiteral("shadowOpacity"));
    const std::vector<double> offset = numbers(o, QStringLiteral("shadowOffset"), 2);
    s.shadowOffset = QPointF(offset[0], offset[1]);
    s.shadowRadius = number(o, QStringLiteral("shadowRadius"));
    s.background = color(o, QStringLiteral("background"));
    return s;
  }

  DraftItem item(const QJsonObject &o) {
    DraftItem item;
    item.picture = string(o, QStringLiteral("picture"));
    const std::vector<double> b = numbers(o, QStringLiteral("bounds"), 4);
    item.boundsPt = QRectF(b[0], b[1], b[2], b[3]);
    item.toCanvas = transform(o, QStringLiteral("toCanvas"));
    // indexOf gives -1 for an unknown name; that is clamped to 0, the first name's fit, so the
    // enum stays in range while the error records the failure.
    const qsizetype fit = kFits.indexOf(string(o, QStringLiteral("fit")));
    if (fit < 0)
      fail(QStringLiteral("fit"));
    item.fit = PictureFit(std::max<qsizetype>(fit, 0));
    item.opacity = number(o, QStringLiteral("opacity"));
    item.visible = boolean(o, QStringLiteral("visible"));
    const std::vector<double> c = numbers(o, QStringLiteral("center"), 2);
    item.center = QPointF(c[0], c[1]);
    item.transform = transform(o, QStringLiteral("transform"));
    item.rotation = number(o, QStringLiteral("rotation"));
    item.scale = number(o, QStringLiteral("scale"));
    // An absent key means a picture item; a present key that is not an object fails through
    // object().
    if (o.contains(QStringLiteral("text")))
      item.text = textStyle(object(o, QStringLiteral("text")));
    return item;
  }
};

} // namespace

QStringList Draft::pictures() const {
  // Every file the draft refers to: photo, current state, history lists and each item's picture.
  // Empty names are dropped, and duplicates are kept once, at their first place.
  QStringList names{photo, current};
  names << undo << redo << snapshot;
  for (const DraftItem *item : {&background, &photoLayer, &frame})
    names << item->picture;
  for (const DraftItem &sticker : stickers)
    names << sticker.picture;
  names.removeAll(QString());
  names.removeDuplicates();
  return names;
}

CanvasDescription Draft::describe(const std::function<Image(const QString &)> &picture) const {
  const auto drawn = [&](const DraftItem &item) -> CanvasPicture {
    // A hidden layer becomes a default picture with a null image, so the renderer draws nothing
    // for it.
    if (!item.visible)
      return {};
    // An item without a picture name gives a null Image and never calls `picture`.
    return {item.picture.isEmpty() ? Image() : picture(item.picture), item.boundsPt, item.toCanvas,
            item.fit, item.opacity};
  };
  CanvasDescription canvas;
  canvas.sizePt = canvasPt;
  canvas.background = drawn(background);
  canvas.photo = drawn(photoLayer);
  canvas.frame = drawn(frame);
  for (const DraftItem &sticker : stickers) {
    // Hidden stickers are left out of the list entirely, unlike hidden layers, which keep their
    // slot.
    if (!sticker.visible)
      continue;
    CanvasSticker drawnSticker{drawn(sticker), nullptr};
    if (sticker.text)
      drawnSticker.text = std::make_shared<StyledText>(*sticker.text, sticker.boundsPt.width());
    canvas.stickers.push_back(std::move(drawnSticker));
  }
  return canvas;
}

QJsonObject Draft::toJson() const {
  QJsonArray metadataEntries;
  // Bytes are stored as Latin-1 text, one character per byte, so toLatin1 in fromJson gives the
  // same bytes back.
  for (const PhotoMetadata::Entry &entry : metadata.entries())
    metadataEntries.append(
        QJsonObject{{QStringLiteral("key"), QString::fromLatin1(entry.key)},
                    {QStringLiteral("type"), entry.type},
                    {QStringLiteral("value"), QString::fromLatin1(entry.value)}});
  // Stickers keep their order, which is also the drawing order.
  QJsonArray stickerArray;
  for (const DraftItem &sticker : stickers)
    stickerArray.append(parvello::toJson(sticker));
  return {
      {QStringLiteral("format"), kFormat},
      {QStringLiteral("version"), kVersion},
      {QStringLiteral("written"), written.toUTC().toString(Qt::ISODateWithMs)},
      {QStringLiteral("canvas"), numbers({canvasPt.width(), canvasPt.height()})},
      {QStringLiteral("exportScale"), exportScale},
      {QStringLiteral("photo"), photo},
      {QStringLiteral("metadata"), metadataEntries},
      {QStringLiteral("history"),
       QJsonObject{{QStringLiteral("undo"), QJsonArray::fromStringList(undo)},
                   {QStringLiteral("redo"), QJsonArray::fromStringList(redo)},
                   {QStringLiteral("snapshot"), QJsonArray::fromStringList(snapshot)},
                   {QStringLiteral("current"), current}}},
      {QStringLiteral("background"), parvello::toJson(background)},
      {QStringLiteral("photoLayer"), parvello::toJson(photoLayer)},
      {QStringLiteral("frame"), parvello::toJson(frame)},
      {QStringLiteral("stickers"), stickerArray},
  };
}

std::optional<Draft> Draft::fromJson(const QByteArray &json, Problem *problem, QString *error) {
  // `problem` and `error` are optional outputs; on refusal each one given gets the reason.
  const auto refuse = [&](Problem why, const QString &reason) -> std::optional<Draft> {
    if (problem)
      *problem = why;
    if (error)
      *error = reason;
    return std::nullopt;
  };
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
  // Not JSON, or JSON that is not an object; the parser's message and byte offset go into the
  // reason.
  if (!document.isObject())
    return refuse(Problem::Damaged, QStringLiteral("it is not readable (%1 at byte %2)")
                                        .arg(parse.errorString())
                                        .arg(parse.offset));
  const QJsonObject root = document.object();
  // The format name is checked before the version, so other JSON files are called damaged, not
  // newer.
  if (root.value(QStringLiteral("format")).toString() != kFormat)
    return refuse(Problem::Damaged, QStringLiteral("it is not a Parvello draft"));
  const QJsonValue version = root.value(QStringLiteral("version"));
  // A missing, non-numeric or below-1 version is damage; one above kVersion is reported as Newer,
  // so the caller can tell the two apart.
  if (!version.isDouble() || version.toDouble() < 1)
    return refuse(Problem::Damaged, QStringLiteral("its version is missing"));
  if (version.toDouble() > kVersion)
    return refuse(Problem::Newer, QStringLiteral("written by a newer version of Parvello "
                                                 "(format %1; this version reads up to %2)")
                                      .arg(version.toDouble())
                                      .arg(kVersion));
  // From here every field is read even after a failure; only the first problem is reported, at the
  // end.
  Fields f;
  Draft draft;
  draft.written =
      QDateTime::fromString(f.string(root, QStringLiteral("written")), Qt::ISODateWithMs);
  if (!draft.written.isValid())
    f.fail(QStringLiteral("written"));
  const std::vector<double> canvas = f.numbers(root, QStringLiteral("canvas"), 2);
  // Width then height, as written; isEmpty also catches a zero or negative side.
  draft.canvasPt = QSizeF(canvas[0], canvas[1]);
  if (draft.canvasPt.isEmpty())
    f.fail(QStringLiteral("canvas"));
  draft.exportScale = f.number(root, QStringLiteral("exportScale"));
  // Rejects zero and negatives; the negated form also rejects NaN.
  if (!(draft.exportScale > 0))
    f.fail(QStringLiteral("exportScale"));
  draft.photo = f.string(root, QStringLiteral("photo"));
  if (draft.photo.isEmpty())
    f.fail(QStringLiteral("photo"));
  QList<PhotoMetadata::Entry> entries;
  for (const QJsonValue &value :
       f.field(root, QStringLiteral("metadata"), QJsonValue::Array).toArray()) {
    // A non-object entry reads as an empty object, so its first field fails.
    const QJsonObject entry = value.toObject();
    entries.append({f.string(entry, QStringLiteral("key")).toLatin1(),
                    int(f.number(entry, QStringLiteral("type"))),
                    f.string(entry, QStringLiteral("value")).toLatin1()});
  }
  draft.metadata = PhotoMetadata(entries);
  const QJsonObject history = f.object(root, QStringLiteral("history"));
  // Each history list must be an array of non-empty strings; an empty list is allowed.
  draft.undo = f.strings(history, QStringLiteral("undo"));
  draft.redo = f.strings(history, QStringLiteral("redo"));
  draft.snapshot = f.strings(history, QStringLiteral("snapshot"));
  draft.current = f.string(history, QStringLiteral("current"));
  // The current state is required, unlike the history lists.
  if (draft.current.isEmpty())
    f.fail(QStringLiteral("current"));
  // A missing item object reads as empty; the error already names the missing key, and the item's
  // own field failures are ignored after it.
  draft.background = f.item(f.object(root, QStringLiteral("background")));
  draft.photoLayer = f.item(f.object(root, QStringLiteral("photoLayer")));
  draft.frame = f.item(f.object(root, QStringLiteral("frame")));
  for (const QJsonValue &value :
       f.field(root, QStringLiteral("stickers"), QJsonValue::Array).toArray())
    draft.stickers.push_back(f.item(value.toObject()));
  // Every name is a plain file name in the draft's folder.
  for (const QString &name : draft.pictures())
    if (name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
      f.fail(QStringLiteral("picture"));
  // Any failure, including a bad picture name, refuses the whole draft as Damaged with the first
  // message.
  if (!f.error.isEmpty())
    return refuse(Problem::Damaged, f.error);
  // `problem` is set to None only on success; `error` is left as it was.
  if (problem)
    *problem = Problem::None;
  return draft;
}

} // namespace parvello
