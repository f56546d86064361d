/*
 * Decodes a PNG from a QIODevice through libpng, which reads through readFromDevice and reports
 * errors through fail, a longjmp back into decode(). read() creates and frees the libpng
 * structures around one decode() call, and decode() sets up transforms that turn every colour type
 * and depth into four 8-bit channels written straight into a QImage's rows.
 */
#include "pixels/Png16Reader.h"

#include <QIODevice>

#include <csetjmp>
#include <png.h>

namespace parvello {

namespace {

// libpng reports errors by longjmp, so the frames it jumps over hold nothing
// with a destructor: the picture and its reader are owned by the caller.
void readFromDevice(png_structp png, png_bytep data, size_t length) {
  // A short read raises a libpng error, which ends in fail() and the jump back to decode().
  auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
  if (device->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
    png_error(png, "the data ends early");
}

void fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

bool decode(png_structp png, png_infop info, qint64 maxPixels, QImage &picture) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // The product is taken in 64 bits, so two 32-bit sides can't overflow, and the limit is checked
  // before any pixel memory is allocated.
  if (width == 0 || height == 0 || qint64(width) * height > maxPixels)
    return false;
  const int colourType = png_get_color_type(png, info);
  const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!alpha)
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  // Several passes for an interlaced file, one otherwise; each pass reads every row again and
  // libpng fills in that pass's pixels.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Guards the four-bytes-per-pixel rows that the QImage below provides.
  if (png_get_rowbytes(png, info) != size_t(width) * 4)
    return false;
  picture =
      QImage(int(width), int(height), alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
  if (picture.isNull())
    return false;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < int(height); ++y)
      png_read_row(png, picture.scanLine(y), nullptr);
  png_read_end(png, nullptr);
  return true;
}

} // namespace

QImage Png16Reader::read(QIODevice &device, qint64 maxPixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignoreWarning);
  if (!png)
    return {};
  QImage picture;
  bool ok = false;
  if (png_infop info = png_create_info_struct(png)) {
    png_set_read_fn(png, &device, readFromDevice);
    ok = decode(png, info, maxPixels, picture);
    png_destroy_read_struct(&png, &info, nullptr);
  } else {
    png_destroy_read_struct(&png, nullptr, nullptr);
  }
  // A decode that failed midway may have left a partly filled picture, so only a complete one is
  // returned.
  return ok ? picture : QImage();
}

} // namespace parvello
