/*
 * Reads and writes photo metadata through Exiv2 on in-memory files. Both readers pass EXIF through
 * contentsOf, which takes out the orientation and keeps the entries PhotoMetadata accepts; read
 * also copies any embedded ICC profile. write keeps the file's other metadata, replaces its EXIF
 * with the given entries plus a fixed orientation and colour space, and copies the result out of
 * Exiv2's IO. Exiv2 logging is muted before Exiv2 is used, and any std::exception becomes an empty
 * result or the unchanged input.
 */
#include "pixels/EmbeddedMetadata.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace parvello {

namespace {

const Exiv2::byte *bytesOf(QByteArrayView data) {
  return reinterpret_cast<const Exiv2::byte *>(data.data());
}

// Exiv2 reports odd files on stderr; its findings are handled here instead.
void quietExiv2() {
  static std::once_flag once;
  // call_once mutes the logging once per process, even when several threads read at the same time.
  std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

EmbeddedMetadata::Contents contentsOf(const Exiv2::ExifData &exif) {
  EmbeddedMetadata::Contents contents;
  QList<PhotoMetadata::Entry> entries;
  for (const Exiv2::Exifdatum &datum : exif) {
    const std::string key = datum.key();
    if (key == "Exif.Image.Orientation") {
      // A tag with no components counts as upright, and values outside 1 to 8, such as 0 or 9,
      // fall back to 1 too.
      const long orientation = datum.count() > 0 ? datum.toLong() : 1;
      contents.orientation = orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
      continue;
    }
    if (PhotoMetadata::keeps(QByteArrayView(key.data(), qsizetype(key.size()))))
      entries.append({QByteArray::fromStdString(key), int(datum.typeId()),
                      QByteArray::fromStdString(datum.toString())});
  }
  contents.metadata = PhotoMetadata(entries);
  return contents;
}

} // namespace

EmbeddedMetadata::Contents EmbeddedMetadata::read(QByteArrayView file) {
  quietExiv2();
  try {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytesOf(file), long(file.size()));
    if (!image.get())
      return {};
    image->readMetadata();
    Contents contents = contentsOf(image->exifData());
    if (image->iccProfileDefined()) {
      const Exiv2::DataBuf *profile = image->iccProfile();
      contents.iccProfile =
          QByteArray(reinterpret_cast<const char *>(profile->pData_), qsizetype(profile->size_));
    }
    return contents;
  } catch (const std::exception &) {
    return {};
  }
}

EmbeddedMetadata::Contents EmbeddedMetadata::readExif(QByteArrayView tiff) {
  quietExiv2();
  try {
    Exiv2::ExifData exif;
    // This path has no ICC profile to copy, so iccProfile stays empty.
    Exiv2::ExifParser::decode(exif, bytesOf(tiff), uint32_t(tiff.size()));
    return contentsOf(exif);
  } catch (const std::exception &) {
    return {};
  }
}

QByteArray EmbeddedMetadata::write(const QByteArray &encoded, const PhotoMetadata &metadata) {
  if (metadata.isEmpty())
    return encoded;
  quietExiv2();
  try {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytesOf(encoded), long(encoded.size()));
    if (!image.get())
      return encoded;
    // Reading first keeps what the encoder wrote, such as the colour profile.
    image->readMetadata();
    Exiv2::ExifData exif;
    for (const PhotoMetadata::Entry &entry : metadata.entries()) {
      Exiv2::Value::AutoPtr value = Exiv2::Value::create(Exiv2::TypeId(entry.type));
      // An entry that doesn't read back is left out, not the picture.
      if (value.get() && value->read(entry.value.toStdString()) == 0)
        exif.add(Exiv2::ExifKey(entry.key.toStdString()), value.get());
    }
    // Assigned after the copied entries, so these two values replace any orientation or colour
    // space among them.
    exif["Exif.Image.Orientation"] = uint16_t(1);
    exif["Exif.Photo.ColorSpace"] = uint16_t(1); // sRGB
    image->setExifData(exif);
    image->writeMetadata();
    Exiv2::BasicIo &io = image->io();
    if (io.open() != 0)
      return encoded;
    // Copies the rewritten file out of Exiv2's in-memory IO; a short read or an empty result falls
    // back to the original bytes.
    QByteArray written(qsizetype(io.size()), Qt::Uninitialized);
    const long read =
        io.read(reinterpret_cast<Exiv2::byte *>(written.data()), long(written.size()));
    io.close();
    return read == long(written.size()) && !written.isEmpty() ? written : encoded;
  } catch (const std::exception &) {
    return encoded;
  }
}

} // namespace parvello
