/*
 * Converts pictures into sRGB with LittleCMS and builds ICC profiles from named primaries. toSrgb
 * opens the embedded profile, picks a grey-to-RGB32 or RGB-to-RGB transform by the profile's
 * colour space and the picture's format, skips transforms that move no level by more than one, and
 * runs the chosen one row by row through Parallel::forRows. profileFor goes the other way, turning
 * chromaticities and a transfer name into the bytes of a new RGB profile.
 */
#include "pixels/ProfileConversion.h"

#include "pixels/Parallel.h"

#include <lcms2.h>

#include <cstdlib>
#include <memory>

namespace parvello {

namespace {

// The deleters let unique_ptr release LittleCMS handles on every return path.
struct ProfileCloser {
  void operator()(void *profile) const { cmsCloseProfile(profile); }
};
struct TransformDeleter {
  void operator()(void *transform) const { cmsDeleteTransform(transform); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// QImage's 32-bit pixels are words 0xAARRGGBB.
constexpr cmsUInt32Number kWordPixels = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;

// The transform already gives every level back within one step: the profile
// is sRGB under another name, and converting would only add rounding.
bool isNearlyIdentity(cmsHTRANSFORM transform) {
  // Six levels per channel, 0, 51, …, 255, give 216 opaque test colours.
  constexpr int kSteps = 6;
  QRgb samples[kSteps * kSteps * kSteps];
  int n = 0;
  for (int r = 0; r < kSteps; ++r)
    for (int g = 0; g < kSteps; ++g)
      for (int b = 0; b < kSteps; ++b)
        samples[n++] = qRgb(r * 51, g * 51, b * 51);
  QRgb converted[kSteps * kSteps * kSteps];
  // The samples are opaque words laid out as kWordPixels, so they pass through the very transform
  // the picture would.
  cmsDoTransform(transform, samples, converted, n);
  for (int i = 0; i < n; ++i)
    if (std::abs(qRed(samples[i]) - qRed(converted[i])) > 1 ||
        std::abs(qGreen(samples[i]) - qGreen(converted[i])) > 1 ||
        std::abs(qBlue(samples[i]) - qBlue(converted[i])) > 1)
      return false;
  return true;
}

void transformRows(cmsHTRANSFORM transform, const QImage &from, QImage &to) {
  const int width = from.width();
  Parallel::forRows(from.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      cmsDoTransform(transform, from.constScanLine(y), to.scanLine(y), cmsUInt32Number(width));
  });
}

} // namespace

QImage ProfileConversion::toSrgb(QImage picture, QByteArrayView iccProfile) {
  if (picture.isNull() || iccProfile.isEmpty())
    return picture;
  const Profile source(
      cmsOpenProfileFromMem(iccProfile.data(), cmsUInt32Number(iccProfile.size())));
  if (!source)
    return picture;
  const Profile srgb(cmsCreate_sRGBProfile());
  // Kept as a number: a damaged profile may name a space the enumeration lacks.
  const cmsUInt32Number space = cmsGetColorSpace(source.get());
  // Transforms are shared by the row workers: no per-transform cache.
  const cmsUInt32Number flags = cmsFLAGS_NOCACHE | cmsFLAGS_COPY_ALPHA;
  // A grey profile is applied only to 8-bit grey pictures; the output is RGB32 because the sRGB
  // profile is an RGB one, and no alpha flag is passed since grey pixels carry none.
  if (space == cmsUInt32Number(cmsSigGrayData) && picture.format() == QImage::Format_Grayscale8) {
    const Transform transform(cmsCreateTransform(source.get(), TYPE_GRAY_8, srgb.get(), kWordPixels,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
    if (!transform)
      return picture;
    QImage converted(picture.size(), QImage::Format_RGB32);
    if (converted.isNull())
      return picture;
    transformRows(transform.get(), picture, converted);
    return converted;
  }
  // A 16-bit grey picture with a grey profile also ends here, unchanged.
  if (space != cmsUInt32Number(cmsSigRgbData) || picture.format() == QImage::Format_Grayscale8 ||
      picture.format() == QImage::Format_Grayscale16)
    return picture;
  const Transform transform(cmsCreateTransform(source.get(), kWordPixels, srgb.get(), kWordPixels,
                                               INTENT_PERCEPTUAL, flags));
  // A profile close to sRGB returns the picture before any format change is made.
  if (!transform || isNearlyIdentity(transform.get()))
    return picture;
  // ARGB32_Premultiplied and other formats become straight ARGB32 or RGB32, whose words the
  // transform reads as kWordPixels; COPY_ALPHA carries the alpha byte over unchanged.
  if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
    picture = std::move(picture).convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                           : QImage::Format_RGB32);
  if (picture.isNull())
    return picture;
  // In place: the input and output pixels have the same layout.
  transformRows(transform.get(), picture, picture);
  return picture;
}

QByteArray ProfileConversion::profileFor(const Primaries &primaries, QByteArrayView transfer) {
  const cmsCIExyY white{primaries.white[0], primaries.white[1], 1.0};
  const cmsCIExyYTRIPLE colorants{{primaries.red[0], primaries.red[1], 1.0},
                                  {primaries.green[0], primaries.green[1], 1.0},
                                  {primaries.blue[0], primaries.blue[1], 1.0}};
  cmsToneCurve *curve = nullptr;
  if (transfer == "linear") {
    curve = cmsBuildGamma(nullptr, 1.0);
  } else if (transfer.startsWith("gamma:")) {
    const double gamma = QByteArrayView(transfer.sliced(6)).toDouble();
    curve = cmsBuildGamma(nullptr, gamma > 0 ? gamma : 2.2);
  } else {
    // The sRGB curve: a straight segment below 0.04045, then a 2.4 power.
    const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    // Any name other than "linear" or "gamma:…", "srgb" included, gets this curve; type 4 takes
    // the power, the slope and offset inside it, the linear slope and the threshold, in that
    // order.
    curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
  }
  if (!curve)
    return {};
  cmsToneCurve *curves[3] = {curve, curve, curve};
  const Profile profile(cmsCreateRGBProfile(&white, &colorants, curves));
  // The one curve serves all three channels and is freed once the profile has been made, before
  // either early return below.
  cmsFreeToneCurve(curve);
  // The first save only measures: with a null buffer it stores the needed size, and the second
  // call fills a buffer of that size.
  cmsUInt32Number size = 0;
  if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0)
    return {};
  QByteArray bytes(qsizetype(size), Qt::Uninitialized);
  if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size))
    return {};
  return bytes;
}

} // namespace parvello
