/*
 * Wraps the fuzzer's bytes in a read-only in-memory device without copying them and passes them to
 * PhotoReader. It then traps on any result that breaks the reader's promises. quietQt installs a
 * handler that drops every Qt message.
 */
#include "FuzzInput.h"

#include "pixels/PhotoReader.h"

#include <QBuffer>

namespace parvello::fuzz {

namespace {

void discard(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

Image readPhoto(const uint8_t *data, size_t size, qint64 maxPixels) {
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QString error;
  const Image photo = PhotoReader::read(buffer, QStringLiteral("input"), &error, maxPixels);
  // Equal means a null photo with no reason, or a photo that also has a reason; each breaks the
  // rule of exactly one.
  if (photo.isNull() == error.isEmpty())
    __builtin_trap();
  if (photo.isNull())
    return photo;
  const QImage &pixels = photo.qimage();
  // The product is taken in qint64, so a width times height beyond int range is still compared
  // correctly.
  if (pixels.format() != QImage::Format_ARGB32_Premultiplied ||
      qint64(pixels.width()) * pixels.height() > maxPixels)
    __builtin_trap();
  // Reading every pixel lets a sanitizer catch a buffer shorter than width × height; the unsigned
  // sum may wrap, which is harmless.
  quint32 sum = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x)
      sum += row[x];
  }
  // Keeps the reads from being optimised away.
  asm volatile("" : : "r"(sum));
  return photo;
}

void quietQt() {
  qInstallMessageHandler(discard);
}

} // namespace parvello::fuzz
