/*
 * Turns a temperature and tint into a chromaticity by interpolating between neighbouring isotherms
 * in CIE 1960 uv and offsetting along their direction. It then builds a Bradford adaptation in
 * linear sRGB from the two whites' cone responses. The matrix goes into a ColorMatrix with three
 * rows of four. apply skips all of this when the two whites are equal.
 */
#include "pixels/TemperatureAndTintFilter.h"

#include <array>
#include <cmath>

namespace parvello {

namespace {

// Robertson's isotherms: reciprocal megakelvin, CIE 1960 u and v, slope.
struct Isotherm {
  double r, u, v, t;
};
// Rows are in ascending r, which whiteXy's forward search relies on.
constexpr std::array<Isotherm, 31> kIsotherms = {{
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},
    {20, 0.18133, 0.26846, -0.26876},  {30, 0.18208, 0.27119, -0.28539},
    {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},
    {80, 0.18740, 0.28668, -0.40955},  {90, 0.18880, 0.28997, -0.44278},
    {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901},
    {200, 0.21142, 0.32312, -1.0182},  {225, 0.21807, 0.32909, -1.2168},
    {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},
    {350, 0.25591, 0.34951, -2.9641},  {375, 0.26400, 0.35200, -3.5814},
    {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},
    {500, 0.30505, 0.35907, -11.324},  {525, 0.31320, 0.35968, -15.628},
    {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
}};
// Tint is divided by this: a tint of 30 moves the point by -0.01 in uv.
constexpr double kTintScale = -3000.0;

using Mat3 = std::array<std::array<double, 3>, 3>;

Mat3 multiply(const Mat3 &a, const Mat3 &b) {
  Mat3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        r[i][j] += a[i][k] * b[k][j];
  return r;
}

constexpr Mat3 kBradford = {
    {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
constexpr Mat3 kBradfordInverse = {{{0.9869929, -0.1470543, 0.1599627},
                                    {0.4323053, 0.5183603, 0.0492912},
                                    {-0.0085287, 0.0400428, 0.9684867}}};
constexpr Mat3 kSrgbToXyz = {{{0.4124564, 0.3575761, 0.1804375},
                              {0.2126729, 0.7151522, 0.0721750},
                              {0.0193339, 0.1191920, 0.9503041}}};
constexpr Mat3 kXyzToSrgb = {{{3.2404542, -1.5371385, -0.4985314},
                              {-0.9692660, 1.8760108, 0.0415560},
                              {0.0556434, -0.2040259, 1.0572252}}};

std::array<double, 3> coneResponse(QPointF xy) {
  // XYZ with Y normalised to 1, so y must be nonzero.
  const double X = xy.x() / xy.y(), Y = 1.0, Z = (1.0 - xy.x() - xy.y()) / xy.y();
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[i] = kBradford[i][0] * X + kBradford[i][1] * Y + kBradford[i][2] * Z;
  return out;
}

} // namespace

QPointF TemperatureAndTintFilter::whiteXy(QPointF temperatureAndTint) {
  // The clamp keeps r in 1 .. 1000. Below about 1667 K (r above 600) the last pair is used and f
  // clamps to 0, leaving the 600 isotherm's point.
  const double kelvin = std::clamp(temperatureAndTint.x(), 1000.0, 1e6);
  const double r = 1e6 / kelvin;
  const double offset = temperatureAndTint.y() / kTintScale;
  size_t i = 0;
  // Finds the pair around r. At 5000 K, r = 200 and the loop stops at i = 14 (200 and 225), giving
  // f = 1 and exactly the 200 row's u and v.
  while (i + 2 < kIsotherms.size() && r >= kIsotherms[i + 1].r)
    ++i;
  const Isotherm &a = kIsotherms[i], &b = kIsotherms[i + 1];
  // f weights isotherm a: 1 at a.r, 0 at b.r.
  const double f = std::clamp((b.r - r) / (b.r - a.r), 0.0, 1.0);
  double u = a.u * f + b.u * (1 - f);
  double v = a.v * f + b.v * (1 - f);
  // Tint moves along the interpolated isotherm direction.
  const double la = std::hypot(1.0, a.t), lb = std::hypot(1.0, b.t);
  // Each isotherm's unit direction (1, t) / |(1, t)| is blended with the same weights and then
  // renormalised, so the tint offset is a true uv distance.
  double du = f / la + (1 - f) / lb, dv = f * a.t / la + (1 - f) * b.t / lb;
  const double len = std::hypot(du, dv);
  du /= len;
  dv /= len;
  u += du * offset;
  v += dv * offset;
  // CIE 1960 uv to xy: x = 3u / (2u - 8v + 4), y = 2v / (2u - 8v + 4), both halved top and bottom.
  const double d = u - 4 * v + 2;
  return QPointF(1.5 * u / d, v / d);
}

ColorMatrix TemperatureAndTintFilter::matrix(QPointF neutral, QPointF target) {
  const auto from = coneResponse(whiteXy(neutral));
  const auto to = coneResponse(whiteXy(target));
  Mat3 scale{};
  for (int i = 0; i < 3; ++i)
    scale[i][i] = to[i] / from[i];
  // Read right to left: sRGB to XYZ, to cones, scaled, back to XYZ, then to linear sRGB.
  const Mat3 m = multiply(
      kXyzToSrgb, multiply(kBradfordInverse, multiply(scale, multiply(kBradford, kSrgbToXyz))));
  std::array<float, 12> out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out[size_t(i * 4 + j)] = float(m[i][j]);
  return ColorMatrix(out);
}

Image TemperatureAndTintFilter::apply(const Image &image, QPointF neutral, QPointF target) {
  // Equal whites return the picture itself without a pass over its pixels.
  if (neutral == target)
    return image;
  return matrix(neutral, target).apply(image, ColorMatrix::Space::Linear);
}

} // namespace parvello
