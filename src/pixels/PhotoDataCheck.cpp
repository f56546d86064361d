#include "pixels/PhotoDataCheck.h"

#include <QIODevice>

#include <cstdlib>
#include <cstring>

namespace parvello {

namespace {

// Reads a seekable device forwards in large chunks; every read reports
// whether the data was there.
class ByteReader {
public:
  explicit ByteReader(QIODevice &device) : device_(device), size_(device.size()) { seek(0); }

  qint64 size() const { return size_; }

  bool seek(qint64 position) {
    if (position < 0 || position > size_ || !device_.seek(position))
      return false;
    buffer_.clear();
    at_ = 0;
    start_ = position;
    return true;
  }

  bool skip(qint64 count) {
    const qint64 position = start_ + at_;
    if (count < 0 || count > size_ - position)
      return false;
    if (count <= buffer_.size() - at_) {
      at_ += count;
      return true;
    }
    return seek(position + count);
  }

  bool byte(uchar &out) {
    if (at_ == buffer_.size() && !fill())
      return false;
    out = uchar(buffer_[at_++]);
    return true;
  }

  // Consumes bytes up to and including the next 0xFF.
  bool passFF() {
    for (;;) {
      if (at_ == buffer_.size() && !fill())
        return false;
      const char *from = buffer_.constData() + at_;
      const void *found = std::memchr(from, 0xff, size_t(buffer_.size() - at_));
      if (found) {
        at_ += static_cast<const char *>(found) - from + 1;
        return true;
      }
      at_ = buffer_.size();
    }
  }

  bool bigEndian(int bytes, quint32 &out) { return number(bytes, true, out); }
  bool littleEndian(int bytes, quint32 &out) { return number(bytes, false, out); }

private:
  bool number(int bytes, bool bigEndian, quint32 &out) {
    out = 0;
    for (int i = 0; i < bytes; ++i) {
      uchar b;
      if (!byte(b))
        return false;
      out = bigEndian ? (out << 8 | b) : (out | quint32(b) << (8 * i));
    }
    return true;
  }

  bool fill() {
    start_ += buffer_.size();
    at_ = 0;
    buffer_ = device_.read(64 * 1024);
    return !buffer_.isEmpty();
  }

  QIODevice &device_;
  qint64 size_;
  QByteArray buffer_;
  qsizetype at_ = 0;
  qint64 start_ = 0; // device position of buffer_[0]
};

bool isRestartOrStandalone(uchar marker) {
  return marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

// Segments up to the end-of-image marker; each scan's entropy-coded data
// runs to the next marker (0xFF not followed by a stuffed 0x00 or a restart).
bool jpegIsComplete(ByteReader &in) {
  uchar marker = 0;
  if (!in.passFF() || !in.byte(marker) || marker != 0xd8)
    return false;
  bool markerRead = false;
  for (;;) {
    if (!markerRead) {
      // Decoders skip stray bytes before a marker, and fill bytes (0xFF) in it.
      if (!in.passFF())
        return false;
      do {
        if (!in.byte(marker))
          return false;
      } while (marker == 0xff);
    }
    markerRead = false;
    if (marker == 0xd9)
      return true;
    if (isRestartOrStandalone(marker))
      continue;
    quint32 length = 0;
    if (!in.bigEndian(2, length) || length < 2 || !in.skip(length - 2))
      return false;
    if (marker != 0xda)
      continue;
    do {
      if (!in.passFF())
        return false;
      do {
        if (!in.byte(marker))
          return false;
      } while (marker == 0xff);
    } while (isRestartOrStandalone(marker));
    markerRead = true;
  }
}

// Chunks (length, type, data, CRC) up to IEND.
bool pngIsComplete(ByteReader &in) {
  if (!in.skip(8))
    return false;
  for (;;) {
    quint32 length = 0, type = 0;
    if (!in.bigEndian(4, length) || !in.bigEndian(4, type) || length > 0x7fffffffu ||
        !in.skip(qint64(length) + 4))
      return false;
    if (type == 0x49454e44u) // "IEND"
      return true;
  }
}

bool skipColourTable(ByteReader &in, uchar flags) {
  return !(flags & 0x80) || in.skip(3 << ((flags & 7) + 1));
}

bool skipSubBlocks(ByteReader &in) {
  for (;;) {
    uchar length = 0;
    if (!in.byte(length))
      return false;
    if (length == 0)
      return true;
    if (!in.skip(length))
      return false;
  }
}

// Blocks (extensions and images, each a chain of sub-blocks) up to the trailer.
bool gifIsComplete(ByteReader &in) {
  uchar flags = 0;
  if (!in.skip(10) || !in.byte(flags) || !in.skip(2) || !skipColourTable(in, flags))
    return false;
  for (;;) {
    uchar block = 0;
    if (!in.byte(block))
      return false;
    switch (block) {
    case 0x3b:
      return true;
    case 0x21:
      if (!in.skip(1) || !skipSubBlocks(in))
        return false;
      break;
    case 0x2c:
      if (!in.skip(8) || !in.byte(flags) || !skipColourTable(in, flags) || !in.skip(1) ||
          !skipSubBlocks(in))
        return false;
      break;
    default:
      return false;
    }
  }
}

// Run-length coded rows up to the end-of-picture code (0, 1).
bool bmpRunsAreComplete(ByteReader &in, bool eightBit) {
  for (;;) {
    uchar count = 0, value = 0;
    if (!in.byte(count) || !in.byte(value))
      return false;
    if (count != 0 || value == 0)
      continue; // a run, or the end of a row
    if (value == 1)
      return true;
    const qint64 literal = value == 2 ? 2 : eightBit ? value : (value + 1) / 2;
    // Literal runs are padded to whole 16-bit words.
    if (!in.skip(value == 2 ? 2 : literal + (literal & 1)))
      return false;
  }
}

bool bmpIsComplete(ByteReader &in) {
  quint32 pixelOffset = 0, headerSize = 0, width = 0, height = 0, bitsPerPixel = 0;
  quint32 compression = 0;
  if (!in.skip(10) || !in.littleEndian(4, pixelOffset) || !in.littleEndian(4, headerSize))
    return false;
  if (headerSize == 12) {
    if (!in.littleEndian(2, width) || !in.littleEndian(2, height) || !in.skip(2) ||
        !in.littleEndian(2, bitsPerPixel))
      return false;
  } else if (headerSize >= 40) {
    if (!in.littleEndian(4, width) || !in.littleEndian(4, height) || !in.skip(2) ||
        !in.littleEndian(2, bitsPerPixel) || !in.littleEndian(4, compression))
      return false;
  } else {
    return false;
  }
  if (pixelOffset > in.size())
    return false;
  enum { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };
  if (compression == Rle8 || compression == Rle4)
    return in.seek(pixelOffset) && bmpRunsAreComplete(in, compression == Rle8);
  if (compression != Rgb && compression != BitFields && compression != AlphaBitFields)
    return true;
  // Rows are padded to 32 bits; a negative height means top-down rows.
  const qint64 w = headerSize == 12 ? qint64(width) : qint64(qint32(width));
  const qint64 h = headerSize == 12 ? qint64(height) : std::llabs(qint64(qint32(height)));
  const qint64 rowBytes = (w * bitsPerPixel + 31) / 32 * 4;
  if (w <= 0 || h == 0 || rowBytes <= 0)
    return false;
  return (in.size() - pixelOffset) / rowBytes >= h;
}

// The RIFF header declares the size of everything after it.
bool webpIsComplete(ByteReader &in) {
  quint32 riffSize = 0;
  return in.skip(4) && in.littleEndian(4, riffSize) && qint64(riffSize) + 8 <= in.size();
}

} // namespace

bool PhotoDataCheck::isComplete(const QByteArray &format, QIODevice &device) {
  ByteReader in(device);
  bool complete = true;
  if (format == "jpeg")
    complete = jpegIsComplete(in);
  else if (format == "png")
    complete = pngIsComplete(in);
  else if (format == "gif")
    complete = gifIsComplete(in);
  else if (format == "bmp")
    complete = bmpIsComplete(in);
  else if (format == "webp")
    complete = webpIsComplete(in);
  device.seek(0);
  return complete;
}

} // namespace parvello
