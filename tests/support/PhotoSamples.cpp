/*
 * Builds photo files in memory for tests, some through Qt's image writer, libpng, Exiv2 or
 * libheif, others byte by byte from their container layouts. The hand-built formats share two
 * helpers that append integers little- or big-endian, and PNG chunks get their length and CRC from
 * pngChunk. Several JPEG builders first encode with Qt and then splice an extra APPn segment in
 * right after the two-byte start-of-image marker. encodedPhoto returns an empty array when Qt's
 * writer fails, and heifPhoto does the same when libheif has no encoder or fails to encode.
 */
#include "PhotoSamples.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <exiv2/exiv2.hpp>
#include <libheif/heif.h>
#include <png.h>

#include <cstring>
#include <vector>
#include <zlib.h>

namespace parvello::test {

namespace {

// Appends the low `bytes` bytes of value, least significant first; e.g. value 0x0112 with 2 bytes
// appends 0x12 and then 0x01.
void appendLittleEndian(QByteArray &out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.append(char(value >> (8 * i)));
}

// Always appends four bytes, most significant first, as PNG lengths, CRCs and IHDR dimensions
// need.
void appendBigEndian(QByteArray &out, quint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(char(value >> shift));
}

// Frames a PNG chunk: a 4-byte big-endian length of the data alone, the 4-letter type, the data,
// then a CRC-32 taken over type and data together but not over the length.
QByteArray pngChunk(const char *type, const QByteArray &data) {
  QByteArray chunk;
  appendBigEndian(chunk, quint32(data.size()));
  const QByteArray typed = QByteArray(type) + data;
  chunk += typed;
  appendBigEndian(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                       uInt(typed.size()))));
  return chunk;
}

// libpng's write callback: the io pointer set by png_set_write_fn is the QByteArray that receives
// each block.
void appendToByteArray(png_structp png, png_bytep data, size_t length) {
  static_cast<QByteArray *>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

} // namespace

// QImageWriter writes into an in-memory buffer, which is opened before the writer gets it; a
// failed write gives an empty array rather than a partial file.
QByteArray encodedPhoto(const QImage &image, const char *format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  return writer.write(image) ? bytes : QByteArray();
}

// Like encodedPhoto with "jpeg" at the writer's default quality, but asks for progressive scans.
QByteArray progressiveJpeg(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  return writer.write(image) ? bytes : QByteArray();
}

// Layout: a 4-byte header, an offset of 8 pointing just past itself, a 2-byte entry count, a
// 12-byte entry (tag, type, count, value) and a 4-byte zero, 26 bytes in all.
QByteArray exifWithOrientation(int orientation) {
  // A little-endian TIFF header and one directory entry.
  QByteArray exif("II*\0", 4);
  appendLittleEndian(exif, 8, 4);      // offset of the directory
  appendLittleEndian(exif, 1, 2);      // one entry:
  appendLittleEndian(exif, 0x0112, 2); //   Orientation
  appendLittleEndian(exif, 3, 2);      //   SHORT
  appendLittleEndian(exif, 1, 4);      //   one value
  // A single SHORT fits the entry's 4-byte value field, low bytes first, so the value sits in the
  // entry itself rather than at an offset.
  appendLittleEndian(exif, quint32(orientation), 4);
  appendLittleEndian(exif, 0, 4); // no further directory
  return exif;
}

// The segment length counts its own two length bytes but not the FF E1 marker: 6 name bytes plus
// the 26-byte EXIF block give 32, stored as 34.
QByteArray jpegWithOrientation(const QImage &image, int orientation) {
  // APP1 "Exif": the EXIF block after its name.
  const QByteArray exif = QByteArray("Exif\0\0", 6) + exifWithOrientation(orientation);
  QByteArray segment("\xff\xe1");
  segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff));
  QByteArray jpeg = encodedPhoto(image, "jpeg", 90);
  // Inserting at offset 2 puts the segment straight after the start-of-image marker, ahead of
  // every segment Qt wrote.
  return jpeg.insert(2, segment + exif);
}

// Encodes with Qt, has Exiv2 parse those bytes from memory, replaces the whole EXIF set and
// rewrites the file; the result is read back from Exiv2's own I/O object, which holds the
// rewritten file.
QByteArray cameraJpeg(const QImage &image, int orientation) {
  const QByteArray jpeg = encodedPhoto(image, "jpeg", 95);
  Exiv2::Image::AutoPtr file = Exiv2::ImageFactory::open(
      reinterpret_cast<const Exiv2::byte *>(jpeg.constData()), long(jpeg.size()));
  file->readMetadata();
  Exiv2::ExifData exif;
  exif["Exif.Image.Make"] = "Fujifilm";
  exif["Exif.Image.Model"] = "X-T30";
  // Orientation and ISO are stored as 16-bit values; the GPS positions are given as degree, minute
  // and second rationals in text form.
  exif["Exif.Image.Orientation"] = uint16_t(orientation);
  exif["Exif.Photo.DateTimeOriginal"] = "2024:05:01 10:30:15";
  exif["Exif.Photo.LensModel"] = "XF35mmF2 R WR";
  exif["Exif.Photo.ExposureTime"] = Exiv2::Rational(1, 250);
  exif["Exif.Photo.FNumber"] = Exiv2::Rational(28, 10);
  exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(400);
  exif["Exif.Photo.FocalLength"] = Exiv2::Rational(35, 1);
  exif["Exif.Photo.BodySerialNumber"] = "95012345";
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
  exif["Exif.GPSInfo.GPSLatitude"] = "52/1 31/1 12/1";
  exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
  exif["Exif.GPSInfo.GPSLongitude"] = "13/1 24/1 36/1";
  // setExifData replaces whatever EXIF the Qt-encoded JPEG carried.
  file->setExifData(exif);
  file->writeMetadata();
  Exiv2::BasicIo &io = file->io();
  // Opens Exiv2's I/O again to read from its start; the array is sized from io.size(), so a single
  // read returns the whole rewritten file.
  io.open();
  QByteArray written(qsizetype(io.size()), Qt::Uninitialized);
  io.read(reinterpret_cast<Exiv2::byte *>(written.data()), long(written.size()));
  return written;
}

// The same splice as jpegWithOrientation, but into APP2: a 14-byte header comes before the
// profile, and the length field is the data size plus 2, so a profile fits only while the data
// stays within 65533 bytes.
QByteArray jpegWithIccProfile(const QImage &image, const QByteArray &iccProfile, int quality) {
  // APP2 "ICC_PROFILE": the profile in one part (of one).
  const QByteArray data = QByteArray("ICC_PROFILE\0\1\1", 14) + iccProfile;
  QByteArray segment("\xff\xe2");
  segment.append(char((data.size() + 2) >> 8)).append(char((data.size() + 2) & 0xff));
  QByteArray jpeg = encodedPhoto(image, "jpeg", quality);
  return jpeg.insert(2, segment + data);
}

QByteArray pngWithChunks(const QImage &image, const QByteArray &exif,
                         const QByteArray &iccProfile) {
  // RGBA8888 makes each scanline exactly the 4-bytes-per-pixel rows that libpng expects for 8-bit
  // PNG_COLOR_TYPE_RGBA.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Output goes through appendToByteArray into bytes; no flush callback is given.
  png_set_write_fn(png, &bytes, appendToByteArray, nullptr);
  png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Both optional chunks are set on info before png_write_info, so they are written with the
  // header, ahead of the image data.
  if (!exif.isEmpty())
    png_set_eXIf_1(png, info, png_uint_32(exif.size()),
                   reinterpret_cast<png_bytep>(const_cast<char *>(exif.constData())));
  if (!iccProfile.isEmpty())
    png_set_iCCP(png, info, "test profile", PNG_COMPRESSION_TYPE_BASE,
                 reinterpret_cast<png_const_bytep>(iccProfile.constData()),
                 png_uint_32(iccProfile.size()));
  png_write_info(png, info);
  for (int y = 0; y < rgba.height(); ++y)
    png_write_row(png, rgba.constScanLine(y));
  // png_write_end finishes the image data and writes IEND; destroying the write struct frees
  // libpng's state and leaves bytes holding the whole file.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

QByteArray webpWithExif(const QImage &image, const QByteArray &exif) {
  // Qt writes a lossless WebP in the simple layout: RIFF, then one VP8L chunk.
  const QByteArray simple = encodedPhoto(image.convertToFormat(QImage::Format_RGB32), "webp", 100);
  // Offset 12 skips Qt's RIFF header (RIFF, size, WEBP); anything shorter, including the empty
  // result of a failed write, gives an empty array.
  if (simple.size() < 12)
    return {};
  QByteArray extended("VP8X");
  // The VP8X payload is 10 bytes: 4 flag bytes, then width and height minus one in 3 bytes each;
  // e.g. 640 x 480 stores 639 and 479.
  appendLittleEndian(extended, 10, 4);
  appendLittleEndian(extended, 0x08, 4); // EXIF present
  appendLittleEndian(extended, quint32(image.width() - 1), 3);
  appendLittleEndian(extended, quint32(image.height() - 1), 3);
  // Qt's VP8L chunk, and anything after it, is carried over unchanged after VP8X, and the EXIF
  // chunk follows it.
  extended += simple.mid(12);
  extended += "EXIF";
  appendLittleEndian(extended, quint32(exif.size()), 4);
  extended += exif;
  // RIFF chunks are padded to an even size; the padding byte is not counted in the chunk's size
  // field.
  if (exif.size() % 2)
    extended.append('\0');
  QByteArray out("RIFF");
  // The RIFF size counts everything after the size field itself: the 4-byte WEBP tag plus all the
  // chunks.
  appendLittleEndian(out, quint32(extended.size() + 4), 4);
  return out + "WEBP" + extended;
}

QByteArray topDownBmp(const QImage &image) {
  // Rows of 3 bytes per pixel are padded to a multiple of 4; e.g. width 5 gives 15 bytes, rounded
  // up to 16.
  const quint32 rowBytes = (quint32(image.width()) * 3 + 3) / 4 * 4;
  QByteArray out("BM");
  // A 14-byte file header plus a 40-byte BITMAPINFOHEADER puts the pixel data at offset 54.
  appendLittleEndian(out, 54 + rowBytes * quint32(image.height()), 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 54, 4);
  appendLittleEndian(out, 40, 4);
  appendLittleEndian(out, quint32(image.width()), 4);
  // The negated height, in two's complement, marks the rows as running top to bottom, so the loop
  // below writes them in y order.
  appendLittleEndian(out, quint32(-image.height()), 4); // rows from the top
  appendLittleEndian(out, 1, 2);
  appendLittleEndian(out, 24, 2);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, rowBytes * quint32(image.height()), 4);
  // The same value goes into the horizontal and vertical resolution fields; zero compression,
  // palette size and important-colour count surround them.
  appendLittleEndian(out, 2835, 4);
  appendLittleEndian(out, 2835, 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 0, 4);
  for (int y = 0; y < image.height(); ++y) {
    QByteArray row;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // BMP stores each pixel as blue, green, red.
      row.append(char(qBlue(pixel))).append(char(qGreen(pixel))).append(char(qRed(pixel)));
    }
    // leftJustified pads the row with zero bytes up to rowBytes.
    out += row.leftJustified(qsizetype(rowBytes), '\0');
  }
  return out;
}

QByteArray heifPhoto(const QImage &image, HeifCodec codec, int orientation,
                     const QByteArray &iccProfile, const QByteArray &exif) {
  // RGB888 matches libheif's interleaved RGB chroma, 3 bytes per pixel.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  heif_context *context = heif_context_alloc();
  heif_image *picture = nullptr;
  heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                    &picture);
  heif_image_add_plane(picture, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
  int stride = 0;
  uint8_t *plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
  // Copies row by row because Qt pads scanlines to 4 bytes and libheif's stride may also exceed
  // the width times 3.
  for (int y = 0; y < rgb.height(); ++y)
    std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
  if (!iccProfile.isEmpty())
    heif_image_set_raw_color_profile(picture, "prof", iccProfile.constData(),
                                     size_t(iccProfile.size()));
  heif_encoder *encoder = nullptr;
  QByteArray bytes;
  // With no encoder for the codec nothing is encoded, bytes stays empty, and only the image and
  // the context are freed.
  if (heif_context_get_encoder_for_format(
          context, codec == HeifCodec::Av1 ? heif_compression_AV1 : heif_compression_HEVC, &encoder)
          .code == heif_error_Ok) {
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_encoding_options *options = heif_encoding_options_alloc();
    // The orientation is passed in the encoding options, so libheif records it itself, apart from
    // any `exif` block given.
    options->image_orientation = heif_orientation(orientation);
    heif_image_handle *handle = nullptr;
    if (heif_context_encode_image(context, picture, encoder, options, &handle).code ==
        heif_error_Ok) {
      // EXIF attaches to the handle of the encoded image, so it can only be added after a
      // successful encode; if encoding fails, bytes stays empty.
      if (!exif.isEmpty())
        heif_context_add_exif_metadata(context, handle, exif.constData(), int(exif.size()));
      heif_writer writer{};
      writer.writer_api_version = 1;
      // A capture-less lambda converts to the plain function pointer that heif_writer takes; the
      // QByteArray arrives as the userdata passed to heif_context_write.
      writer.write = [](heif_context *, const void *data, size_t size, void *out) {
        static_cast<QByteArray *>(out)->append(static_cast<const char *>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
      };
      heif_context_write(context, &writer, &bytes);
      heif_image_handle_release(handle);
    }
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
  }
  heif_image_release(picture);
  heif_context_free(context);
  return bytes;
}

QByteArray sixteenBitPng(const QImage &image) {
  const bool alpha = image.hasAlphaChannel();
  // RGBX64 when there is no alpha, so the 16-bit PNG gets an alpha channel only when the image has
  // one.
  return encodedPhoto(image.convertToFormat(alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64),
                      "png");
}

// Writes through libpng one row at a time, reusing one zeroed row of 6 bytes per pixel (three
// 16-bit channels), so memory stays at one row however large the picture is.
QByteArray largeSixteenBitPng(int width, int height) {
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, appendToByteArray, nullptr);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 16, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The lowest compression level and no filtering keep writing a large picture quick.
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

// The IHDR payload is 13 bytes: width and height big-endian, then depth, colour type, compression,
// filter and interlace.
QByteArray pngWithoutPixels(int width, int height) {
  QByteArray header;
  appendBigEndian(header, quint32(width));
  appendBigEndian(header, quint32(height));
  header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
  // Image data that inflates to nothing.
  const QByteArray nothing("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
  // The 8-byte signature, then IHDR, the empty-inflating IDAT and an empty IEND, each framed by
  // pngChunk.
  return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", nothing) +
         pngChunk("IEND", {});
}

QByteArray gif(const QImage &image) {
  QByteArray out("GIF89a");
  appendLittleEndian(out, quint32(image.width()), 2);
  appendLittleEndian(out, quint32(image.height()), 2);
  out.append("\x81\x00\x00", 3); // a global table of 4 colours
  // Four greys 0, 85, 170 and 255, each with equal red, green and blue.
  for (int level = 0; level < 4; ++level)
    out.append(QByteArray(3, char(level * 85)));
  // Image descriptor: the separator, left and top of 0 in two 2-byte fields, the size, then a zero
  // byte for no local table.
  out.append('\x2c');
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, quint32(image.width()), 2);
  appendLittleEndian(out, quint32(image.height()), 2);
  out.append('\0');
  out.append('\x02'); // LZW codes start at 3 bits
  // Literal codes only, with a clear code before every second one, keep the
  // code size at 3 bits: an uncompressed but valid stream.
  QByteArray data;
  // put packs each 3-bit code least significant bit first and emits bytes as they fill; with a
  // minimum code size of 2, codes 0 to 3 are colours, 4 is clear and 5 is end.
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
      // After a clear, the decoder's table gains an entry only from the second code on, so
      // clearing before every second literal keeps the table below the size that would widen codes
      // to 4 bits.
      if (index % 2 == 0)
        put(clear);
      // qGray's 0 to 255 divided by 64 gives colour indexes 0 to 3; e.g. grey 200 gives 3.
      put(quint32(qGray(image.pixel(x, y)) / 64));
    }
  put(end);
  // Flushes the last, partly filled byte.
  if (count > 0)
    data.append(char(bits & 0xff));
  // Data sub-blocks hold at most 255 bytes, each preceded by its length; the zero-length block
  // after them ends the data, and 0x3b ends the file.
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
  // Rows go bottom-up because the height below is stored positive.
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width();) {
      const int grey = qGray(image.pixel(x, y));
      int run = 1;
      // Runs are at most 255 pixels, the largest count one byte holds, and at least 1, so an
      // encoded run never looks like an escape, whose count is 0.
      while (x + run < image.width() && run < 255 && qGray(image.pixel(x + run, y)) == grey)
        ++run;
      pixels.append(char(run)).append(char(grey));
      x += run;
    }
    pixels.append("\0\0", 2); // end of row
  }
  pixels.append("\0\1", 2); // end of picture
  // Pixel data follows both headers and a 256-entry palette of 4 bytes each: offset 14 + 40 + 1024
  // = 1078.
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
  // Row size rounded up to 4 bytes by bit arithmetic; e.g. width 5 gives (120 + 31) / 32 * 4 = 16.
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
  // The header's file size covers every row, but only 16 pixel bytes follow it.
  return out + QByteArray(16, '\0');
}

QByteArray svg(int width, int height) {
  // QString::arg replaces every occurrence of the lowest-numbered marker, so width fills both %1
  // attributes and height both %2.
  return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                        "<rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
      .arg(width)
      .arg(height)
      .toUtf8();
}

bool writeBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  // True only when the file opens and every byte is written.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage landscapePhoto(int seed) {
  QImage pixels(4032, 3024, QImage::Format_RGB32);
  QPainter painter(&pixels);
  QLinearGradient gradient(0, 0, pixels.width(), pixels.height());
  // The gradient's hue steps 40 degrees per seed, wrapping at 360, and its far end lies 150
  // degrees further on.
  gradient.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 160, 200));
  gradient.setColorAt(1, QColor::fromHsv((seed * 40 + 150) % 360, 120, 90));
  painter.fillRect(pixels.rect(), gradient);
  // The same seeded generator draws the shapes and then the noise, so the picture depends on seed
  // alone.
  QRandomGenerator random(seed);
  for (int i = 0; i < 60; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 150, 220));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(random.bounded(4032), random.bounded(3024)), random.bounded(40, 600),
                        random.bounded(40, 600));
  }
  // The painter is ended before the pixels are changed directly through scanLine.
  painter.end();
  for (int y = 0; y < pixels.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      // A per-pixel offset in -8 … 8, added equally to every channel and clamped to 0 … 255.
      const int n = int(random.bounded(17)) - 8;
      const QRgb p = row[x];
      row[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                    qBound(0, qBlue(p) + n, 255));
    }
  }
  return pixels;
}

} // namespace parvello::test
