/*
 * Encodes each frame as a JPEG in memory, then builds an AVI RIFF tree by hand. The tree holds a
 * header list with the main header, one video stream header and its bitmap format, then a movi
 * list with one 00dc chunk per frame, then an idx1 index of those chunks. chunk() and list() add
 * each id and little-endian size and pad odd data. The whole file is held in memory and written in
 * one go.
 */
#include "MotionJpegWriter.h"

#include <QBuffer>
#include <QSaveFile>
#include <QtEndian>

namespace parvello::test {

namespace {

void put32(QByteArray &out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

// A RIFF chunk: four-letter id, little-endian size, data padded to even.
QByteArray chunk(const char *id, const QByteArray &data) {
  QByteArray out(id, 4);
  put32(out, quint32(data.size()));
  out += data;
  // RIFF keeps chunks word-aligned: a 5-byte payload gets one zero byte, but its size field still
  // says 5.
  if (data.size() % 2)
    out.append('\0');
  return out;
}

QByteArray list(const char *type, const QByteArray &data) {
  return chunk("LIST", QByteArray(type, 4) + data);
}

} // namespace

bool MotionJpegWriter::write(const QString &path, const QList<QImage> &frames,
                             int framesPerSecond) {
  if (frames.isEmpty() || framesPerSecond <= 0)
    return false;
  const QSize size = frames.first().size();
  QList<QByteArray> jpegs;
  quint32 largest = 0;
  for (const QImage &frame : frames) {
    // Frames of differing sizes end the call before any file is opened.
    if (frame.size() != size)
      return false;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!frame.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", 92))
      return false;
    largest = qMax(largest, quint32(jpeg.size()));
    jpegs << jpeg;
  }
  const quint32 count = quint32(frames.size());
  const quint32 w = quint32(size.width()), h = quint32(size.height());

  QByteArray mainHeader;
  // These are the main header fields in order. At 25 fps the first is 40000 microseconds per
  // frame, and the largest frame times the rate gives the data rate bound.
  for (quint32 value : {quint32(1000000 / framesPerSecond), largest * framesPerSecond, 0u,
                        0x10u /* has an index */, count, 0u, 1u, largest, w, h, 0u, 0u, 0u, 0u})
    put32(mainHeader, value);

  QByteArray streamHeader("vidsMJPG");
  put32(streamHeader, 0); // flags
  put16(streamHeader, 0); // priority
  put16(streamHeader, 0); // language
  for (quint32 value : {0u, 1u, quint32(framesPerSecond), 0u, count, largest, 0xffffffffu, 0u})
    put32(streamHeader, value);
  for (quint16 value : {quint16(0), quint16(0), quint16(w), quint16(h)})
    put16(streamHeader, value);

  QByteArray format; // BITMAPINFOHEADER
  put32(format, 40);
  put32(format, w);
  put32(format, h);
  put16(format, 1);
  put16(format, 24);
  format += "MJPG";
  for (quint32 value : {w * h * 3, 0u, 0u, 0u, 0u})
    put32(format, value);

  QByteArray movie, index;
  // idx1 offsets count from the movi tag, so the first frame chunk sits at 4. A 1001-byte JPEG
  // makes a 1010-byte padded chunk, which puts the next frame at 1014.
  quint32 offset = 4; // from the "movi" tag
  for (const QByteArray &jpeg : jpegs) {
    const QByteArray frameChunk = chunk("00dc", jpeg);
    index += "00dc";
    put32(index, 0x10); // key frame
    put32(index, offset);
    put32(index, quint32(jpeg.size()));
    movie += frameChunk;
    offset += quint32(frameChunk.size());
  }

  const QByteArray header =
      list("hdrl", chunk("avih", mainHeader) +
                       list("strl", chunk("strh", streamHeader) + chunk("strf", format)));
  const QByteArray riff =
      chunk("RIFF", QByteArray("AVI ") + header + list("movi", movie) + chunk("idx1", index));
  QSaveFile file(path);
  // QSaveFile replaces the target only on commit, and commit runs only after the whole buffer was
  // written; on any failure the old file stays as it was.
  return file.open(QIODevice::WriteOnly) && file.write(riff) == riff.size() && file.commit();
}

} // namespace parvello::test
