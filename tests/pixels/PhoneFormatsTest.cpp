// HEIC and AVIF photos, made by libheif's own encoders.
#include "pixels/Image.h"
#include "pixels/PhotoReader.h"

#include "PhotoSamples.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <libheif/heif.h>

using namespace parvello;

namespace {

// Four flat quadrants (red, green, blue, grey), 128 x 96: colours that
// survive the codecs' chroma subsampling away from the edges.
QImage quadrants() {
  // Quadrant index is (y >= 48) * 2 + (x >= 64): red top left, green top right, blue bottom left,
  // grey bottom right; for example (32, 72) gives 2, blue.
  QImage image(128, 96, QImage::Format_RGB32);
  const QRgb colours[4] = {qRgb(220, 40, 30), qRgb(40, 200, 60), qRgb(30, 50, 210),
                           qRgb(128, 128, 128)};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, colours[(y >= 48) * 2 + (x >= 64)]);
  return image;
}

// Compares red, green and blue each within the tolerance and ignores alpha; the label tells which
// probe failed.
void expectNear(QRgb got, QRgb want, int tolerance, const char *where) {
  EXPECT_NEAR(qRed(got), qRed(want), tolerance) << where;
  EXPECT_NEAR(qGreen(got), qGreen(want), tolerance) << where;
  EXPECT_NEAR(qBlue(got), qBlue(want), tolerance) << where;
}

// libheif's own decoding of the primary picture, without colour handling.
QImage decodedByLibheif(const QByteArray &file) {
  // The context reads the caller's bytes without copying them, so the QByteArray must outlive it;
  // the QImage built over the plane does not own it, and convertToFormat makes an owned copy
  // before the plane is released.
  heif_context *context = heif_context_alloc();
  heif_context_read_from_memory_without_copy(context, file.constData(), size_t(file.size()),
                                             nullptr);
  heif_image_handle *handle = nullptr;
  heif_context_get_primary_image_handle(context, &handle);
  heif_image *image = nullptr;
  heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
  int stride = 0;
  const uint8_t *plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
  const QImage picture =
      QImage(plane, heif_image_get_width(image, heif_channel_interleaved),
             heif_image_get_height(image, heif_channel_interleaved), stride, QImage::Format_RGB888)
          .convertToFormat(QImage::Format_RGB32);
  heif_image_release(image);
  heif_image_handle_release(handle);
  heif_context_free(context);
  return picture;
}

// Each test gets a fresh temporary folder; file() writes bytes there and returns the path, and a
// failed write is recorded but the test goes on to fail at the read.
class PhoneFormatsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString file(const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::writeBytes(path, bytes));
    return path;
  }
  QTemporaryDir dir;
};

} // namespace

TEST_F(PhoneFormatsTest, HeicAndAvifPhotosDecode) {
  const QImage source = quadrants();
  for (const auto codec : {test::HeifCodec::Hevc, test::HeifCodec::Av1}) {
    const char *name = codec == test::HeifCodec::Hevc ? "photo.heic" : "photo.avif";
    SCOPED_TRACE(name);
    const QByteArray bytes = test::heifPhoto(source, codec);
    // heifPhoto gives empty bytes when libheif has no encoder for the codec, so the test stops
    // here instead of reporting a decoding fault.
    ASSERT_FALSE(bytes.isEmpty()) << "libheif has no encoder for this codec";
    QString error;
    const Image image = Image::fromFile(file(name, bytes), &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    ASSERT_EQ(image.sizePx(), source.size());
    // Quadrant centres, 24 to 32 pixels from any colour edge, where chroma subsampling leaves the
    // flat colour within 10 per channel.
    for (const QPoint centre : {QPoint(32, 24), QPoint(96, 24), QPoint(32, 72), QPoint(96, 72)})
      expectNear(image.qimage().pixel(centre), source.pixel(centre), 10, name);
  }
}

TEST_F(PhoneFormatsTest, HeicPhotosStandUprightWithTheirMetadata) {
  // Stored on its side: the red quadrant ends up top right. The EXIF block
  // repeats the orientation, as phones write it; it is not applied twice.
  Exiv2::ExifData tags;
  tags["Exif.Image.Make"] = "Apple";
  // Orientation 6 turns the stored 128 x 96 picture a quarter clockwise to 96 x 128; applying it
  // from both the container and the EXIF block would turn it half round and leave it 128 x 96,
  // which the size check catches.
  tags["Exif.Image.Orientation"] = uint16_t(6);
  tags["Exif.Photo.DateTimeOriginal"] = "2025:07:14 18:02:00";
  Exiv2::Blob blob;
  // Encodes the tags as a raw EXIF block in little-endian byte order, the form handed to heifPhoto
  // below.
  Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, tags);
  const QByteArray exif(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
  const QByteArray bytes = test::heifPhoto(quadrants(), test::HeifCodec::Hevc, 6, {}, exif);
  ASSERT_FALSE(bytes.isEmpty());
  const Image image = Image::fromFile(file("turned.heic", bytes));
  ASSERT_EQ(image.sizePx(), QSize(96, 128));
  // After the clockwise turn the red top-left quadrant sits top right and the grey bottom-right
  // one bottom left.
  expectNear(image.qimage().pixel(72, 32), qRgb(220, 40, 30), 12, "top right");
  expectNear(image.qimage().pixel(24, 96), qRgb(128, 128, 128), 12, "bottom left");
  EXPECT_EQ(image.metadata().value("Exif.Image.Make"), "Apple");
  EXPECT_EQ(image.metadata().value("Exif.Photo.DateTimeOriginal"), "2025:07:14 18:02:00");
}

// The expected picture is libheif's own decode taken from Display P3 to sRGB by LittleCMS with
// perceptual intent; the reader's result must match it within 1 per channel at each quadrant
// centre.
TEST_F(PhoneFormatsTest, AHeicWithADisplayP3ProfileReadsAsLittleCmsConvertsIt) {
  const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
  const QByteArray bytes = test::heifPhoto(quadrants(), test::HeifCodec::Hevc, 1, profile);
  ASSERT_FALSE(bytes.isEmpty());
  const Image image = Image::fromFile(file("p3.heic", bytes));
  ASSERT_FALSE(image.isNull());
  QImage want = decodedByLibheif(bytes);
  cmsHPROFILE p3 = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  // TYPE_BGRA_8 matches how Format_RGB32 pixels lie in memory on little-endian machines, so rows
  // can be converted in place.
  cmsHTRANSFORM transform =
      cmsCreateTransform(p3, TYPE_BGRA_8, srgb, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
  for (int y = 0; y < want.height(); ++y)
    cmsDoTransform(transform, want.scanLine(y), want.scanLine(y), cmsUInt32Number(want.width()));
  cmsDeleteTransform(transform);
  cmsCloseProfile(srgb);
  cmsCloseProfile(p3);
  // P3's red is redder than sRGB can show: the conversion moved it.
  EXPECT_GT(qRed(want.pixel(32, 24)), 235);
  for (const QPoint at : {QPoint(32, 24), QPoint(96, 24), QPoint(32, 72), QPoint(96, 72)})
    expectNear(image.qimage().pixel(at), want.pixel(at), 1, "converted");
}

// Each codec's file is cut to 30, 60 and 90 % of its bytes; every cut must give a null image and
// exactly PhotoReader::kDamaged as the error.
TEST_F(PhoneFormatsTest, DamagedHeicAndAvifAreRefusedLikeADamagedJpeg) {
  for (const auto codec : {test::HeifCodec::Hevc, test::HeifCodec::Av1}) {
    const QByteArray bytes = test::heifPhoto(quadrants(), codec);
    ASSERT_FALSE(bytes.isEmpty());
    for (const double keep : {0.3, 0.6, 0.9}) {
      QString error;
      const QString path =
          file(QStringLiteral("cut-%1.heic").arg(keep), bytes.left(qsizetype(bytes.size() * keep)));
      EXPECT_TRUE(Image::fromFile(path, &error).isNull()) << keep;
      EXPECT_EQ(error.toStdString(), PhotoReader::kDamaged) << keep;
    }
  }
}
