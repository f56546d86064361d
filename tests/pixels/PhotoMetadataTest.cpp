// Metadata travels from the photo into the saved file: Exiv2 (a peer
// library) writes the fixtures and reads the saved files back.
#include "pixels/PhotoMetadata.h"
#include "pixels/Image.h"
#include "pixels/PhotoEncoder.h"

#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// Views the array's bytes as Exiv2 bytes without copying, so the array must stay alive while Exiv2
// reads them.
const Exiv2::byte *bytesOf(const QByteArray &data) {
  return reinterpret_cast<const Exiv2::byte *>(data.constData());
}

// The EXIF Exiv2 finds in a file.
Exiv2::ExifData exifOf(const QByteArray &file) {
  // Exiv2 opens the saved bytes from memory, so each encoded format is checked as Exiv2 itself
  // parses it.
  Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytesOf(file), long(file.size()));
  image->readMetadata();
  return image->exifData();
}

// Absent keys read as "(none)", so a missing entry shows plainly in a failed comparison instead of
// as an empty string.
std::string valueOf(const Exiv2::ExifData &exif, const char *key) {
  const auto found = exif.findKey(Exiv2::ExifKey(key));
  return found == exif.end() ? std::string("(none)") : found->toString();
}

class PhotoMetadataTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  // Writes the bytes into the fixture's folder and reads them back through Image::fromFile,
  // reporting the reader's error if the image comes back null.
  Image read(const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::writeBytes(path, bytes));
    QString error;
    const Image image = Image::fromFile(path, &error);
    EXPECT_FALSE(image.isNull()) << error.toStdString();
    return image;
  }
  QTemporaryDir dir;
};

} // namespace

TEST_F(PhotoMetadataTest, SavedPicturesKeepDateCameraLensAndExposureButNotTheLocation) {
  // The camera JPEG carries orientation 6, so the read photo is already turned upright to 40 x 60.
  const Image photo = read("camera.jpg", test::cameraJpeg(test::makeTestPhoto(60, 40), 6));
  EXPECT_EQ(photo.metadata().value("Exif.Photo.DateTimeOriginal"), "2024:05:01 10:30:15");
  // The location is gone as soon as the photo is read, before any save.
  EXPECT_TRUE(photo.metadata().value("Exif.GPSInfo.GPSLatitude").isEmpty());
  // Each format that carries EXIF must keep camera, lens, date and exposure, give orientation 1
  // and leave out the serial number and every GPS entry.
  for (const QByteArray format : {"jpeg", "png", "webp", "tiff"}) {
    SCOPED_TRACE(format.toStdString());
    QString error;
    const QByteArray saved = PhotoEncoder::encode(photo, format, &error);
    ASSERT_FALSE(saved.isEmpty()) << error.toStdString();
    const Exiv2::ExifData exif = exifOf(saved);
    EXPECT_EQ(valueOf(exif, "Exif.Image.Make"), "Fujifilm");
    EXPECT_EQ(valueOf(exif, "Exif.Image.Model"), "X-T30");
    EXPECT_EQ(valueOf(exif, "Exif.Photo.DateTimeOriginal"), "2024:05:01 10:30:15");
    EXPECT_EQ(valueOf(exif, "Exif.Photo.LensModel"), "XF35mmF2 R WR");
    EXPECT_EQ(valueOf(exif, "Exif.Photo.ExposureTime"), "1/250");
    // Exposure values stay as EXIF rationals, so an aperture of 2.8 reads back as 28/10.
    EXPECT_EQ(valueOf(exif, "Exif.Photo.FNumber"), "28/10");
    EXPECT_EQ(valueOf(exif, "Exif.Photo.ISOSpeedRatings"), "400");
    EXPECT_EQ(valueOf(exif, "Exif.Photo.FocalLength"), "35/1");
    // The pixels stand upright, so the tag says so.
    EXPECT_EQ(valueOf(exif, "Exif.Image.Orientation"), "1");
    EXPECT_EQ(valueOf(exif, "Exif.Photo.BodySerialNumber"), "(none)");
    for (const Exiv2::Exifdatum &datum : exif)
      EXPECT_NE(datum.groupName(), "GPSInfo") << datum.key();
    // The metadata took nothing from the picture.
    QImage back = QImage::fromData(saved);
    // 40 x 60 is the 60 x 40 source after the quarter turn; the saved pixels keep that shape.
    ASSERT_EQ(back.size(), QSize(40, 60));
  }
}

TEST_F(PhotoMetadataTest, MetadataThatCannotBeUsedNeverFailsASave) {
  // An EXIF block of noise: the photo reads, without metadata.
  QByteArray noisy = test::encodedPhoto(test::makeTestPhoto(60, 40), "jpeg", 90);
  // An EXIF header followed by 300 filler bytes that cannot parse as tags.
  const QByteArray noise = QByteArray("Exif\0\0MM\0*", 10) + QByteArray(300, '\xa5');
  // Inserted at offset 2, just after the JPEG start marker, as an APP1 segment whose two-byte
  // big-endian length counts itself: 310 noise bytes plus 2 gives 312, written as bytes 1 and 56.
  noisy.insert(2, QByteArray("\xff\xe1") + char((noise.size() + 2) >> 8) +
                      char((noise.size() + 2) & 0xff) + noise);
  const Image photo = read("noisy.jpg", noisy);
  EXPECT_EQ(photo.sizePx(), QSize(60, 40));
  // The noisy block was dropped on reading, so saving has nothing unusable to write.
  EXPECT_TRUE(PhotoEncoder::encode(photo, "jpeg").size() > 0);

  // Entries whose values don't read as their type are left out; the rest stay.
  const PhotoMetadata odd({{"Exif.Photo.ExposureTime", 5, "not a number"},
                           {"Exif.Photo.FNumber", 999, "f/2"},
                           {"Exif.Image.Model", 2, "X-T30"}});
  const Image picture = Image(test::makeTestPhoto(60, 40)).withMetadata(odd);
  const QByteArray jpeg = PhotoEncoder::encode(picture, "jpeg");
  ASSERT_FALSE(QImage::fromData(jpeg).isNull());
  EXPECT_EQ(valueOf(exifOf(jpeg), "Exif.Image.Model"), "X-T30");
  EXPECT_EQ(valueOf(exifOf(jpeg), "Exif.Photo.ExposureTime"), "(none)");

  // A format that carries no metadata is saved without it.
  const QByteArray bmp = PhotoEncoder::encode(picture, "bmp");
  EXPECT_EQ(QImage::fromData(bmp, "bmp").size(), QSize(60, 40));
}

// Of five entries only Make and DateTimeOriginal are kept; location, orientation and maker note
// are all dropped by the constructor.
TEST_F(PhotoMetadataTest, KeepsOnlyTheEntriesItIsMeantTo) {
  const PhotoMetadata metadata({{"Exif.Image.Make", 2, "Canon"},
                                {"Exif.GPSInfo.GPSLatitude", 5, "52/1 31/1 0/1"},
                                {"Exif.Image.Orientation", 3, "6"},
                                {"Exif.Photo.MakerNote", 7, "1 2 3"},
                                {"Exif.Photo.DateTimeOriginal", 2, "2020:01:02 03:04:05"}});
  ASSERT_EQ(metadata.entries().size(), 2);
  EXPECT_EQ(metadata.value("Exif.Image.Make"), "Canon");
  EXPECT_EQ(metadata.value("Exif.Photo.DateTimeOriginal"), "2020:01:02 03:04:05");
  // Copies share the metadata, and pixel operations start without it.
  const Image photo = Image(test::makeTestPhoto(8, 6)).withMetadata(metadata);
  // withScale keeps the metadata, while an Image built from bare pixels starts with none.
  EXPECT_EQ(photo.withScale(2).metadata(), metadata);
  EXPECT_TRUE(Image(photo.qimage()).metadata().isEmpty());
}
