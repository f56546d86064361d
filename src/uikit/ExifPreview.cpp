/*
 * Finds the EXIF block in a JPEG's first bytes, reads its TIFF header's byte order, and walks two
 * image file directories: the first gives the photo's orientation, the one it links to gives the
 * stored preview's offset and length. The preview bytes are decoded as JPEG and turned upright by
 * that orientation. Any missing, malformed or out-of-range part yields a null image.
 */
#include "uikit/ExifPreview.h"

#include "pixels/ExifOrientation.h"
#include "pixels/RegularFile.h"

#include <QFile>

namespace parvello {

namespace {

// Reads TIFF numbers in the byte order the EXIF block declares.
class TiffReader {
public:
  TiffReader(const QByteArray &tiff, bool bigEndian) : tiff_(tiff), big_(bigEndian) {}

  // Every read is preceded by this check; a negative offset or one running past the block fails.
  bool has(qint64 offset, qint64 bytes) const {
    return offset >= 0 && bytes >= 0 && offset + bytes <= tiff_.size();
  }
  quint16 u16(qint64 at) const {
    const auto *p = reinterpret_cast<const uchar *>(tiff_.constData() + at);
    // Big-endian puts the high byte first, so bytes 01 02 read as 0x0102 big and 0x0201 little.
    return big_ ? quint16(p[0] << 8 | p[1]) : quint16(p[1] << 8 | p[0]);
  }
  quint32 u32(qint64 at) const {
    return big_ ? quint32(u16(at)) << 16 | u16(at + 2) : quint32(u16(at + 2)) << 16 | u16(at);
  }

  struct Ifd {
    quint16 orientation = 1;
    qint64 previewOffset = -1;
    qint64 previewLength = -1;
    qint64 next = 0;
    bool valid = false;
  };

  // The entries of the image file directory at `offset` that matter here.
  Ifd ifd(qint64 offset) const {
    Ifd result;
    if (!has(offset, 2))
      return result;
    const int count = u16(offset);
    // The whole entry table, 12 bytes per entry, plus the 4-byte link to the next directory must
    // lie inside the block before any entry is read.
    if (!has(offset + 2, qint64(count) * 12 + 4))
      return result;
    for (int i = 0; i < count; ++i) {
      const qint64 entry = offset + 2 + qint64(i) * 12;
      const quint16 tag = u16(entry);
      const quint16 type = u16(entry + 2);
      // A SHORT value sits in the first two bytes of the value field.
      const quint32 value = type == 3 ? u16(entry + 8) : u32(entry + 8);
      if (tag == 0x0112)
        result.orientation = quint16(value);
      else if (tag == 0x0201)
        result.previewOffset = value;
      else if (tag == 0x0202)
        result.previewLength = value;
    }
    // Zero here means no further directory.
    result.next = u32(offset + 2 + qint64(count) * 12);
    result.valid = true;
    return result;
  }

private:
  // Only a reference is held, so the reader must not outlive the array it reads.
  const QByteArray &tiff_;
  bool big_;
};

// The EXIF block (from its TIFF header on) of a JPEG's first bytes.
QByteArray exifBlock(const QByteArray &head) {
  const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
  if (head.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
    return {};
  qint64 at = 2;
  // Walks the segments one by one; each starts with 0xFF, a marker byte and a two-byte big-endian
  // length.
  while (at + 4 <= head.size() && bytes[at] == 0xFF) {
    const uchar marker = bytes[at + 1];
    // The length counts its own two bytes but not the marker's.
    const qint64 length = bytes[at + 2] << 8 | bytes[at + 3];
    // The picture's data begins; no EXIF block came before it.
    if (marker == 0xDA || marker == 0xD9 || length < 2)
      return {};
    // The returned bytes start after the 6-byte identifier; length − 8 drops the two length bytes
    // and that identifier.
    if (marker == 0xE1 && length >= 8 && at + 2 + length <= head.size() &&
        head.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
      return head.mid(at + 10, length - 8);
    at += 2 + length;
  }
  return {};
}

} // namespace

QImage ExifPreview::fromHead(const QByteArray &head) {
  const QByteArray tiff = exifBlock(head);
  if (tiff.size() < 8)
    return {};
  // The TIFF header names its byte order, and every later number is read in it.
  const bool big = tiff.startsWith("MM");
  if (!big && !tiff.startsWith("II"))
    return {};
  const TiffReader reader(tiff, big);
  // The header's second field must read 42 in that byte order.
  if (reader.u16(2) != 42)
    return {};
  const TiffReader::Ifd photo = reader.ifd(reader.u32(4));
  if (!photo.valid || photo.next == 0)
    return {};
  const TiffReader::Ifd preview = reader.ifd(photo.next);
  if (!preview.valid || preview.previewLength <= 0 ||
      !reader.has(preview.previewOffset, preview.previewLength))
    return {};
  // Offsets in the directory count from the TIFF header, which is where the block begins.
  const QImage stored =
      QImage::fromData(tiff.mid(preview.previewOffset, preview.previewLength), "JPEG");
  if (stored.isNull())
    return {};
  return ExifOrientation::upright(stored, photo.orientation);
}

QImage ExifPreview::read(const QString &path) {
  QFile file;
  if (!RegularFile::open(path, file))
    return {};
  return fromHead(file.read(kHeadBytes));
}

} // namespace parvello
