#include "PhotoSamples.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <png.h>
#include <vector>
#include <zlib.h>

namespace parvello::test {

namespace {

void appendLittleEndian(QByteArray &out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.append(char(value >> (8 * i)));
}

void appendBigEndian(QByteArray &out, quint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(char(value >> shift));
}

QByteArray pngChunk(const char *type, const QByteArray &data) {
  QByteArray chunk;
  appendBigEndian(chunk, quint32(data.size()));
  const QByteArray typed = QByteArray(type) + data;
  chunk += typed;
  appendBigEndian(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                       uInt(typed.size()))));
  return chunk;
}

void appendToByteArray(png_structp png, png_bytep data, size_t length) {
  static_cast<QByteArray *>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

} // namespace

QByteArray encodedPhoto(const QImage &image, const char *format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  return writer.write(image) ? bytes : QByteArray();
}

QByteArray progressiveJpeg(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  return writer.write(image) ? bytes : QByteArray();
}

QByteArray jpegWithOrientation(const QImage &image, int orientation) {
  // APP1 "Exif": a little-endian TIFF header and one directory entry.
  QByteArray exif("Exif\0\0II*\0", 10);
  appendLittleEndian(exif, 8, 4);      // offset of the directory
  appendLittleEndian(exif, 1, 2);      // one entry:
  appendLittleEndian(exif, 0x0112, 2); //   Orientation
  appendLittleEndian(exif, 3, 2);      //   SHORT
  appendLittleEndian(exif, 1, 4);      //   one value
  appendLittleEndian(exif, quint32(orientation), 4);
  appendLittleEndian(exif, 0, 4); // no further directory
  QByteArray segment("\xff\xe1");
  segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff));
  QByteArray jpeg = encodedPhoto(image, "jpeg", 90);
  return jpeg.insert(2, segment + exif);
}

QByteArray sixteenBitPng(const QImage &image) {
  const bool alpha = image.hasAlphaChannel();
  return encodedPhoto(image.convertToFormat(alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64),
                      "png");
}

QByteArray largeSixteenBitPng(int width, int height) {
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, appendToByteArray, nullptr);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 16, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  const std::vector<png_byte> row(size_t(width) * 6, 0);
  for (int y = 0; y < height; ++y)
    png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

QByteArray pngWithoutPixels(int width, int height) {
  QByteArray header;
  appendBigEndian(header, quint32(width));
  appendBigEndian(header, quint32(height));
  header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
  // Image data that inflates to nothing.
  const QByteArray nothing("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
  return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", nothing) +
         pngChunk("IEND", {});
}

QByteArray gif(const QImage &image) {
  QByteArray out("GIF89a");
  appendLittleEndian(out, quint32(image.width()), 2);
  appendLittleEndian(out, quint32(image.height()), 2);
  out.append("\x81\x00\x00", 3); // a global table of 4 colours
  for (int level = 0; level < 4; ++level)
    out.append(QByteArray(3, char(level * 85)));
  out.append('\x2c');
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, quint32(image.width()), 2);
  appendLittleEndian(out, quint32(image.height()), 2);
  out.append('\0');
  out.append('\x02'); // LZW codes start at 3 bits
  // Literal codes only, with a clear code before every second one, keep the
  // code size at 3 bits: an uncompressed but valid stream.
  QByteArray data;
  quint32 bits = 0;
  int count = 0;
  const auto put = [&](quint32 code) {
    bits |= code << count;
    count += 3;
    while (count >= 8) {
      data.append(char(bits & 0xff));
      bits >>= 8;
      count -= 8;
    }
  };
  const int clear = 4, end = 5;
  int index = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x, ++index) {
      if (index % 2 == 0)
        put(clear);
      put(quint32(qGray(image.pixel(x, y)) / 64));
    }
  put(end);
  if (count > 0)
    data.append(char(bits & 0xff));
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const QByteArray block = data.mid(at, 255);
    out.append(char(block.size())).append(block);
  }
  out.append('\0');
  out.append('\x3b');
  return out;
}

QByteArray runLengthBmp(const QImage &image) {
  QByteArray pixels;
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width();) {
      const int grey = qGray(image.pixel(x, y));
      int run = 1;
      while (x + run < image.width() && run < 255 && qGray(image.pixel(x + run, y)) == grey)
        ++run;
      pixels.append(char(run)).append(char(grey));
      x += run;
    }
    pixels.append("\0\0", 2); // end of row
  }
  pixels.append("\0\1", 2); // end of picture
  const quint32 paletteSize = 256 * 4, offset = 14 + 40 + paletteSize;
  QByteArray out("BM");
  appendLittleEndian(out, offset + quint32(pixels.size()), 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, offset, 4);
  appendLittleEndian(out, 40, 4);
  appendLittleEndian(out, quint32(image.width()), 4);
  appendLittleEndian(out, quint32(image.height()), 4);
  appendLittleEndian(out, 1, 2);
  appendLittleEndian(out, 8, 2);
  appendLittleEndian(out, 1, 4); // 8-bit runs
  appendLittleEndian(out, quint32(pixels.size()), 4);
  appendLittleEndian(out, 2835, 4);
  appendLittleEndian(out, 2835, 4);
  appendLittleEndian(out, 256, 4);
  appendLittleEndian(out, 0, 4);
  for (int grey = 0; grey < 256; ++grey)
    appendLittleEndian(out, quint32(grey * 0x010101), 4);
  return out + pixels;
}

QByteArray bmpHeaderOnly(int width, int height) {
  QByteArray out("BM");
  const quint32 rowBytes = (quint32(width) * 24 + 31) / 32 * 4;
  appendLittleEndian(out, 54 + rowBytes * quint32(height), 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 54, 4);
  appendLittleEndian(out, 40, 4);
  appendLittleEndian(out, quint32(width), 4);
  appendLittleEndian(out, quint32(height), 4);
  appendLittleEndian(out, 1, 2);
  appendLittleEndian(out, 24, 2);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 2835, 4);
  appendLittleEndian(out, 2835, 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 0, 4);
  return out + QByteArray(16, '\0');
}

QByteArray svg(int width, int height) {
  return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                        "<rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
      .arg(width)
      .arg(height)
      .toUtf8();
}

bool writeBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace parvello::test
