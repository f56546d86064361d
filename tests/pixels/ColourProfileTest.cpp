// Photos with an embedded colour profile read as sRGB. The profiles are made
// with LittleCMS's own builders, and LittleCMS gives the expected colours.
#include "pixels/Image.h"
#include "pixels/PhotoEncoder.h"

#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <lcms2.h>

using namespace parvello;

namespace {

// Two passes: the first call with no buffer only reports the size, the second fills it. The
// profile is closed here, so the caller hands over ownership; `version` sets the header version,
// giving v4 (4.3) and v2 (2.1) forms of the same colours.
QByteArray saved(cmsHPROFILE profile, double version) {
  cmsSetProfileVersion(profile, version);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  QByteArray bytes(qsizetype(size), Qt::Uninitialized);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

// All three channels share the one curve; the RGB profile keeps its own copies of the curves, so
// the caller's curve is freed here.
cmsHPROFILE matrixProfile(const cmsCIExyYTRIPLE &primaries, const cmsCIExyY &white,
                          cmsToneCurve *curve) {
  cmsToneCurve *curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  return profile;
}

cmsToneCurve *srgbCurve() {
  // Parametric type 4 is the IEC 61966-2.1 sRGB curve: (aX + b)^2.4 for X at or above 0.04045, X /
  // 12.92 below it.
  const cmsFloat64Number parameters[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return cmsBuildParametricToneCurve(nullptr, 4, parameters);
}

// White points as xyY with a luminance of 1: D65 for Display P3 and Adobe RGB, D50 for ProPhoto.
const cmsCIExyY kD65{0.3127, 0.3290, 1.0};
const cmsCIExyY kD50{0.3457, 0.3585, 1.0};

QByteArray displayP3(double version) {
  return saved(
      matrixProfile({{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}}, kD65, srgbCurve()),
      version);
}

QByteArray adobeRgb(double version) {
  // Adobe RGB's gamma is 563/256, about 2.199.
  return saved(matrixProfile({{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}}, kD65,
                             cmsBuildGamma(nullptr, 563.0 / 256.0)),
               version);
}

cmsHPROFILE proPhotoMatrix() {
  return matrixProfile({{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}}, kD50,
                       cmsBuildGamma(nullptr, 1.8));
}

// ProPhoto as a table: its colours to Lab sampled on a 17-node grid.
QByteArray proPhotoTable(double version) {
  cmsHPROFILE matrix = proPhotoMatrix();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  // Converts 16-bit ProPhoto RGB to 16-bit Lab, so each grid node holds the Lab value of its RGB.
  cmsHTRANSFORM toLab =
      cmsCreateTransform(matrix, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
  // Built from nothing as a display-class RGB profile with Lab as its connection space, so colours
  // come only from the table.
  cmsHPROFILE table = cmsCreateProfilePlaceholder(nullptr);
  cmsSetDeviceClass(table, cmsSigDisplayClass);
  cmsSetColorSpace(table, cmsSigRgbData);
  cmsSetPCS(table, cmsSigLabData);
  cmsPipeline *pipeline = cmsPipelineAlloc(nullptr, 3, 3);
  // 17 nodes on each of the 3 input axes (17³ = 4913 entries) with 3 outputs per node.
  cmsStage *grid = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
  cmsStageSampleCLut16bit(
      grid,
      [](const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo) -> cmsInt32Number {
        // `cargo` is the toLab transform; returning nonzero lets the sampling continue to the next
        // node.
        cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), in, out, 1);
        return 1;
      },
      toLab, 0);
  // Curves, grid, curves: the layout both table tag types store.
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsPipelineInsertStage(pipeline, cmsAT_END, grid);
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsWriteTag(table, cmsSigAToB0Tag, pipeline);
  cmsWriteTag(table, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  // Writing the tag stored a copy, so the pipeline is freed here, along with the temporary
  // transform and profiles.
  cmsPipelineFree(pipeline);
  cmsDeleteTransform(toLab);
  cmsCloseProfile(lab);
  cmsCloseProfile(matrix);
  return saved(table, version);
}

// What LittleCMS makes of `pixels` in `profile`, in sRGB.
QImage referenceSrgb(const QImage &pixels, const QByteArray &profile) {
  // On little-endian machines ARGB32 lies in memory as B, G, R, A, which matches TYPE_BGRA_8; the
  // transform runs in place, so the alpha bytes are left as they were.
  QImage out = pixels.convertToFormat(QImage::Format_ARGB32);
  cmsHPROFILE from = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHTRANSFORM transform =
      cmsCreateTransform(from, TYPE_BGRA_8, srgb, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
  for (int y = 0; y < out.height(); ++y)
    cmsDoTransform(transform, out.scanLine(y), out.scanLine(y), cmsUInt32Number(out.width()));
  cmsDeleteTransform(transform);
  cmsCloseProfile(srgb);
  cmsCloseProfile(from);
  return out;
}

// Compares red, green and blue only, and expects both images to be the same size.
int largestDifference(const QImage &a, const QImage &b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

// Saturated and pale colours, a grey ramp, 36 x 28.
QImage colourful() {
  // Red rises by 7 across (0 to 245), green by 9 down (0 to 243), and blue wraps modulo 256, which
  // mixes saturated and pale colours.
  QImage image(36, 28, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(x * 7, y * 9, (x * 13 + y * 5) % 256));
  return image;
}

// Each test gets its own temporary directory; read writes the bytes there and loads them through
// Image::fromFile, reporting the loader's error text if it fails.
class ColourProfileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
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

TEST_F(ColourProfileTest, PhotosWithAProfileReadAsTheSrgbColoursLittleCmsGives) {
  const QImage source = colourful();
  const struct {
    const char *name;
    QByteArray profile;
  } cases[] = {
      {"display-p3-v4", displayP3(4.3)},         {"display-p3-v2", displayP3(2.1)},
      {"adobe-rgb-v2", adobeRgb(2.1)},           {"adobe-rgb-v4", adobeRgb(4.3)},
      {"prophoto-table-v4", proPhotoTable(4.3)}, {"prophoto-table-v2", proPhotoTable(2.1)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.profile.isEmpty());
    const QImage want = referenceSrgb(source, c.profile);
    // The profile moves colours visibly, so reading it as sRGB would fail.
    ASSERT_GT(largestDifference(want, source), 10);
    const Image png =
        read(QString::fromLatin1(c.name) + ".png", test::pngWithChunks(source, {}, c.profile));
    EXPECT_LE(largestDifference(png.qimage(), want), 1);
    // In a JPEG, against LittleCMS on the decoded pixels.
    const QByteArray jpeg = test::jpegWithIccProfile(source, c.profile);
    const Image fromJpeg = read(QString::fromLatin1(c.name) + ".jpg", jpeg);
    EXPECT_LE(
        largestDifference(
            fromJpeg.qimage(),
            referenceSrgb(QImage::fromData(test::encodedPhoto(source, "jpeg", 95)), c.profile)),
        1);
  }
}

TEST_F(ColourProfileTest, AProfileThatCannotBeReadCountsAsSrgb) {
  const QImage source = colourful();
  QByteArray broken = displayP3(4.3);
  // Bytes 36 to 39 of an ICC header hold the "acsp" signature; without it the profile must be
  // ignored and the pixels read exactly as a JPEG with no profile.
  broken.replace(36, 4, "XXXX"); // the "acsp" signature
  const QByteArray plain = test::encodedPhoto(source, "jpeg", 95);
  const Image image = read("broken.jpg", test::jpegWithIccProfile(source, broken));
  EXPECT_EQ(largestDifference(image.qimage(), QImage::fromData(plain)), 0);
  // 500 bytes that form no profile at all must also be ignored.
  const Image noise = read("noise.jpg", test::jpegWithIccProfile(source, QByteArray(500, 'x')));
  EXPECT_EQ(largestDifference(noise.qimage(), QImage::fromData(plain)), 0);
}

TEST_F(ColourProfileTest, SavedJpegAndPngCarryAnSrgbProfile) {
  const Image picture(colourful());
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  for (const QByteArray format : {"jpeg", "png"}) {
    SCOPED_TRACE(format.toStdString());
    const QByteArray file = PhotoEncoder::encode(picture, format);
    // Exiv2 reads the encoded bytes straight from memory to find the embedded ICC profile.
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte *>(file.constData()), long(file.size()));
    image->readMetadata();
    ASSERT_TRUE(image->iccProfileDefined());
    const Exiv2::DataBuf *bytes = image->iccProfile();
    cmsHPROFILE embedded = cmsOpenProfileFromMem(bytes->pData_, cmsUInt32Number(bytes->size_));
    ASSERT_NE(embedded, nullptr);
    // Every colour stays where it is between the embedded profile and sRGB.
    cmsHTRANSFORM transform =
        cmsCreateTransform(embedded, TYPE_BGRA_8, srgb, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
    const QImage source = colourful();
    QImage through = source.copy();
    for (int y = 0; y < through.height(); ++y)
      cmsDoTransform(transform, source.constScanLine(y), through.scanLine(y),
                     cmsUInt32Number(through.width()));
    EXPECT_LE(largestDifference(through, source), 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(embedded);
  }
  cmsCloseProfile(srgb);
}
