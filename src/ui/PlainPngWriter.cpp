#include "ui/PlainPngWriter.h"

#include <QIODevice>

#include <csetjmp>
#include <png.h>

namespace parvello {

namespace {

// libpng reports errors by longjmp, so the frames it jumps over hold nothing
// with a destructor: the rows and the device belong to the caller.
void writeToDevice(png_structp png, png_bytep data, size_t length) {
  auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
  if (device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
    png_error(png, "the device takes no more");
}

void flushNothing(png_structp) {}

void fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

bool encode(png_structp png, png_infop info, const QImage &rows, bool alpha) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_IHDR(png, info, png_uint_32(rows.width()), png_uint_32(rows.height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 0);
  // Few, large data chunks: each one costs the reader a checksum and a call.
  png_set_compression_buffer_size(png, 1 << 20);
  png_write_info(png, info);
  for (int y = 0; y < rows.height(); ++y)
    png_write_row(png, rows.constScanLine(y));
  png_write_end(png, info);
  return true;
}

} // namespace

bool PlainPngWriter::write(const Image &picture, QIODevice &device) {
  if (picture.isNull())
    return false;
  const bool alpha = picture.hasAlpha();
  const QImage rows =
      picture.qimage().convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignoreWarning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  bool written = false;
  if (info) {
    png_set_write_fn(png, &device, writeToDevice, flushNothing);
    written = encode(png, info, rows, alpha);
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return written;
}

} // namespace parvello
