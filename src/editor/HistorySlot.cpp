/*
 * Keeps one history state's pixels and brings them back. moveToFile writes a header (magic, width,
 * height, format, scale) and then each row. Only after every row is written does it record the
 * path and drop the in-memory copy. image() reads from memory first, then the draft's file, then
 * the raw file. The destructor deletes the raw file.
 */
#include "editor/HistorySlot.h"

#include "canvas/LosslessPictureFile.h"

#include <QDataStream>
#include <QFile>

namespace parvello {

namespace {

// Tells our raw files from anything else that may sit in the folder.
constexpr quint32 kMagic = 0x50524857; // "PRHW"

} // namespace

HistorySlot::~HistorySlot() {
  if (!file.isEmpty())
    QFile::remove(file);
}

bool HistorySlot::moveToFile(const QString &path) {
  const QImage &pixels = resident.qimage();
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  QDataStream header(&out);
  header << kMagic << qint32(pixels.width()) << qint32(pixels.height()) << qint32(pixels.format())
         << double(resident.scale());
  // Counts only the pixel bytes, not a scan line's padding. At 24 bits a 3-pixel row is 9 bytes.
  const qint64 rowBytes = qint64(pixels.width()) * pixels.depth() / 8;
  for (int y = 0; y < pixels.height(); ++y)
    if (out.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes) != rowBytes) {
      // Deletes the partial file; the pixels stay resident.
      out.remove();
      return false;
    }
  if (!out.flush()) {
    out.remove();
    return false;
  }
  file = path;
  resident = Image();
  return true;
}

Image HistorySlot::image() const {
  if (!resident.isNull())
    return resident;
  if (!draftFile.isEmpty())
    return LosslessPictureFile::read(draftFile);
  if (file.isEmpty())
    return resident;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return Image();
  QDataStream header(&in);
  quint32 magic = 0;
  qint32 width = 0, height = 0, format = 0;
  double scale = 1.0;
  header >> magic >> width >> height >> format >> scale;
  // Foreign files, short headers and empty sizes give a null Image.
  if (magic != kMagic || header.status() != QDataStream::Ok || width <= 0 || height <= 0)
    return Image();
  QImage pixels(width, height, QImage::Format(format));
  if (pixels.isNull())
    return Image();
  // Same formula as the write, so each row reads back the bytes written.
  const qint64 rowBytes = qint64(width) * pixels.depth() / 8;
  for (int y = 0; y < height; ++y)
    if (in.read(reinterpret_cast<char *>(pixels.scanLine(y)), rowBytes) != rowBytes)
      return Image();
  return Image(pixels, scale);
}

} // namespace parvello
