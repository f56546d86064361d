#include "Looks.h"

#include "Jobs.h"

#include <algorithm>
#include <cmath>

namespace parvello::assetgen {

namespace {

// ---- Building blocks ---------------------------------------------------------

double clamp01(double x) {
  return std::clamp(x, 0.0, 1.0);
}
double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}
Rgb lerp(Rgb a, Rgb b, double t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}
double luma(Rgb c) {
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}
Rgb grey(double y) {
  return {y, y, y};
}
Rgb rgb255(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0};
}

// Smooth S-curve around 0.5; amount > 0 adds contrast, < 0 flattens.
double sCurve(double x, double amount) {
  const double s = x * x * (3 - 2 * x);
  return clamp01(lerp(x, s, amount));
}
Rgb contrast(Rgb c, double amount) {
  return {sCurve(clamp01(c.r), amount), sCurve(clamp01(c.g), amount), sCurve(clamp01(c.b), amount)};
}
Rgb saturate(Rgb c, double k) {
  const double y = luma(c);
  return {y + (c.r - y) * k, y + (c.g - y) * k, y + (c.b - y) * k};
}
// Boosts dull colours more than colourful ones.
Rgb vibrance(Rgb c, double k) {
  const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  return saturate(c, 1 + k * (1 - (mx - mn)));
}
// Blacks go up to `black`, whites down to `white`.
Rgb fade(Rgb c, double black, double white) {
  return {lerp(black, white, c.r), lerp(black, white, c.g), lerp(black, white, c.b)};
}
Rgb gammaRgb(Rgb c, double gr, double gg, double gb) {
  return {std::pow(clamp01(c.r), gr), std::pow(clamp01(c.g), gg), std::pow(clamp01(c.b), gb)};
}
Rgb gain(Rgb c, double r, double g, double b) {
  return {c.r * r, c.g * g, c.b * b};
}
Rgb add(Rgb c, double r, double g, double b) {
  return {c.r + r, c.g + g, c.b + b};
}
// Tints shadows toward one colour and highlights toward another.
Rgb splitTone(Rgb c, Rgb shadow, Rgb highlight, double strength) {
  const double y = clamp01(luma(c));
  const double ws = (1 - y) * (1 - y) * strength, wh = y * y * strength;
  return {c.r + (shadow.r - 0.5) * ws + (highlight.r - 0.5) * wh,
          c.g + (shadow.g - 0.5) * ws + (highlight.g - 0.5) * wh,
          c.b + (shadow.b - 0.5) * ws + (highlight.b - 0.5) * wh};
}
// Maps brightness onto a three-stop colour ramp.
Rgb gradientMap(double y, Rgb dark, Rgb mid, Rgb light) {
  y = clamp01(y);
  return y < 0.5 ? lerp(dark, mid, y * 2) : lerp(mid, light, (y - 0.5) * 2);
}
// Soft light blend of a tint over the colour.
Rgb softLight(Rgb c, Rgb t, double k) {
  auto f = [](double a, double b) {
    return b < 0.5
               ? a - (1 - 2 * b) * a * (1 - a)
               : a + (2 * b - 1) * ((a < 0.25 ? ((16 * a - 12) * a + 4) * a : std::sqrt(a)) - a);
  };
  return lerp(c, Rgb{f(clamp01(c.r), t.r), f(clamp01(c.g), t.g), f(clamp01(c.b), t.b)}, k);
}

void toHsv(Rgb c, double &h, double &s, double &v) {
  const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  if (d <= 1e-9) {
    h = 0;
    return;
  }
  if (mx == c.r)
    h = std::fmod((c.g - c.b) / d + 6, 6.0) / 6;
  else if (mx == c.g)
    h = ((c.b - c.r) / d + 2) / 6;
  else
    h = ((c.r - c.g) / d + 4) / 6;
}
Rgb fromHsv(double h, double s, double v) {
  h = (h - std::floor(h)) * 6;
  const int i = int(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
  case 0:
    return {v, t, p};
  case 1:
    return {q, v, p};
  case 2:
    return {p, v, t};
  case 3:
    return {p, q, v};
  case 4:
    return {t, p, v};
  default:
    return {v, p, q};
  }
}
// Pulls hues inside [from - width, from + width] toward `to` (hues in 0..1).
Rgb shiftHue(Rgb c, double from, double width, double to, double amount) {
  double h, s, v;
  toHsv({clamp01(c.r), clamp01(c.g), clamp01(c.b)}, h, s, v);
  double d = h - from;
  d -= std::round(d);
  const double w = std::max(0.0, 1 - std::abs(d) / width);
  double target = to - from;
  target -= std::round(target);
  return fromHsv(h + target * w * w * amount, s, v);
}

// ---- The looks ---------------------------------------------------------------

// Golden afternoon light: warmer whites, a touch more contrast.
Rgb warm(Rgb c) {
  c = gain(c, 1.07, 1.0, 0.86);
  c = add(c, 0.02, 0.01, 0);
  return saturate(contrast(c, 0.15), 1.05);
}
// Clean cool daylight.
Rgb cool(Rgb c) {
  c = gain(c, 0.9, 0.98, 1.08);
  c = add(c, 0, 0.01, 0.03);
  return saturate(c, 0.95);
}
// Faded film: milky blacks, soft whites, less colour, creamy highlights.
Rgb fadedFilm(Rgb c) {
  c = saturate(c, 0.78);
  c = fade(c, 0.09, 0.93);
  return splitTone(c, rgb255(120, 128, 140), rgb255(150, 130, 100), 0.25);
}
// Teal shadows, orange skin and highlights.
Rgb tealOrange(Rgb c) {
  c = splitTone(c, rgb255(40, 150, 160), rgb255(200, 130, 70), 0.55);
  return vibrance(contrast(c, 0.25), 0.2);
}
// Cross-processed slide film: yellow-green highlights, blue shadows, punchy.
Rgb crossProcess(Rgb c) {
  return {sCurve(clamp01(c.r), 0.6), sCurve(clamp01(c.g * 1.04 + 0.02), 0.35),
          lerp(0.14, 0.82, clamp01(c.b))};
}
// Matte: lifted blacks with a hint of green, gentle colour.
Rgb matte(Rgb c) {
  c = contrast(c, 0.1);
  c = fade(c, 0.12, 0.96);
  return saturate(add(c, -0.005, 0.01, 0.0), 0.88);
}
// Pastel: airy, low contrast, candy tint.
Rgb pastel(Rgb c) {
  c = saturate(c, 0.7);
  c = fade(c, 0.16, 1.0);
  return splitTone(c, rgb255(140, 200, 190), rgb255(255, 190, 210), 0.35);
}
// Vivid: rich colour with a crisp curve.
Rgb vivid(Rgb c) {
  c = contrast(c, 0.35);
  return vibrance(saturate(c, 1.2), 0.35);
}
// Sepia print.
Rgb sepia(Rgb c) {
  const double y = sCurve(luma(c), 0.15);
  return gradientMap(y, rgb255(38, 22, 12), rgb255(160, 118, 78), rgb255(250, 236, 208));
}
// High-contrast black and white.
Rgb monoHigh(Rgb c) {
  const double y = luma(saturate(gain(c, 1.05, 1.0, 0.9), 1.0));
  return grey(sCurve(sCurve(y, 1.0), 0.6));
}
// Soft black and white with silvery greys.
Rgb monoSoft(Rgb c) {
  const double y = luma(c);
  return fade(grey(sCurve(y, -0.2)), 0.1, 0.95);
}
// Seventies print: yellow-green cast, faded.
Rgb seventies(Rgb c) {
  c = fade(c, 0.06, 0.95);
  c = gain(c, 1.04, 1.02, 0.8);
  return saturate(splitTone(c, rgb255(110, 130, 90), rgb255(255, 210, 140), 0.3), 0.9);
}
// Rosy glow.
Rgb rose(Rgb c) {
  c = softLight(c, rgb255(255, 170, 180), 0.6);
  return fade(saturate(c, 0.95), 0.04, 1.0);
}
// Emerald: yellows lean green, deep teal-green shadows.
Rgb emerald(Rgb c) {
  c = shiftHue(c, 0.2, 0.15, 0.36, 0.6);
  c = splitTone(c, rgb255(40, 120, 100), rgb255(200, 230, 190), 0.35);
  return contrast(c, 0.15);
}
// Sunset: magenta shadows, orange highlights.
Rgb sunset(Rgb c) {
  c = splitTone(c, rgb255(170, 60, 160), rgb255(255, 160, 70), 0.5);
  return saturate(contrast(c, 0.1), 1.1);
}
// Moonlight: blue night, quieter colour, darker mids.
Rgb moonlight(Rgb c) {
  c = saturate(c, 0.55);
  c = gammaRgb(c, 1.25, 1.15, 1.0);
  return add(gain(c, 0.88, 0.96, 1.1), 0.0, 0.01, 0.04);
}
// Instant film: cyan shadows, warm creamy highlights, lifted.
Rgb instant(Rgb c) {
  c = fade(c, 0.07, 0.97);
  c = splitTone(c, rgb255(70, 160, 170), rgb255(255, 210, 160), 0.4);
  return saturate(c, 0.9);
}
// Bleach bypass: silver retained, low colour, hard contrast.
Rgb bleachBypass(Rgb c) {
  const double y = luma(c);
  const Rgb overlay = {y < 0.5 ? 2 * c.r * y : 1 - 2 * (1 - c.r) * (1 - y),
                       y < 0.5 ? 2 * c.g * y : 1 - 2 * (1 - c.g) * (1 - y),
                       y < 0.5 ? 2 * c.b * y : 1 - 2 * (1 - c.b) * (1 - y)};
  return saturate(lerp(c, overlay, 0.7), 0.45);
}
// Lomo: saturated, contrasty, yellow lights and cyan-blue darks.
Rgb lomo(Rgb c) {
  c = contrast(c, 0.55);
  c = saturate(c, 1.35);
  return splitTone(c, rgb255(60, 110, 170), rgb255(255, 220, 120), 0.3);
}
// Rich slide film: deep reds and blues, dense contrast.
Rgb richSlide(Rgb c) {
  c = shiftHue(c, 0.6, 0.12, 0.63, 0.5);
  c = gammaRgb(c, 1.05, 1.08, 1.12);
  return saturate(contrast(c, 0.3), 1.2);
}
// Cinema: cool green-teal shadows, low colour, soft roll-off in the whites.
Rgb cinema(Rgb c) {
  c = saturate(c, 0.75);
  c = splitTone(c, rgb255(60, 130, 140), rgb255(230, 200, 170), 0.35);
  return {c.r * (1 - 0.12 * c.r), c.g * (1 - 0.1 * c.g), c.b * (1 - 0.08 * c.b)};
}
// Honey: amber glow through the mids.
Rgb honey(Rgb c) {
  c = softLight(c, rgb255(255, 175, 60), 0.7);
  return saturate(c, 1.05);
}
// Lavender haze.
Rgb lavender(Rgb c) {
  c = saturate(c, 0.75);
  c = softLight(c, rgb255(180, 150, 230), 0.65);
  return fade(c, 0.05, 1.0);
}
// Autumn: greens turn to amber and rust.
Rgb autumn(Rgb c) {
  c = shiftHue(c, 0.3, 0.2, 0.09, 0.8);
  c = gain(c, 1.05, 0.98, 0.85);
  return saturate(contrast(c, 0.15), 1.1);
}
// Arctic: bright, cool, high key.
Rgb arctic(Rgb c) {
  c = gammaRgb(c, 0.82, 0.8, 0.74);
  return saturate(gain(c, 0.94, 1.0, 1.04), 0.8);
}
// Noir: deep black and white with a steely cast.
Rgb noir(Rgb c) {
  const double y = std::pow(luma(c), 1.35);
  return add(grey(sCurve(y, 0.7)), -0.01, 0.0, 0.025);
}
// Selenium-toned print: aubergine shadows, neutral whites.
Rgb selenium(Rgb c) {
  const double y = sCurve(luma(c), 0.3);
  return gradientMap(y, rgb255(30, 18, 32), rgb255(128, 108, 122), rgb255(246, 242, 236));
}
// Cyanotype: prussian blue print.
Rgb cyanotype(Rgb c) {
  const double y = sCurve(luma(c), 0.2);
  return gradientMap(y, rgb255(8, 30, 72), rgb255(48, 104, 160), rgb255(226, 238, 246));
}
// Duotone: navy shadows through coral to cream.
Rgb duotone(Rgb c) {
  const Rgb map = gradientMap(sCurve(luma(c), 0.25), rgb255(28, 32, 84), rgb255(232, 96, 110),
                              rgb255(255, 236, 206));
  return lerp(map, c, 0.15);
}
// Retro greens: fresh foliage, faint magenta shadows, soft blacks.
Rgb retroGreen(Rgb c) {
  c = shiftHue(c, 0.25, 0.12, 0.33, 0.5);
  c = splitTone(c, rgb255(150, 100, 150), rgb255(220, 240, 200), 0.25);
  return fade(saturate(c, 1.1), 0.05, 1.0);
}
// Dreamy: bright, soft, warm-pink glow.
Rgb dreamy(Rgb c) {
  c = gammaRgb(c, 0.85, 0.88, 0.9);
  c = contrast(c, -0.25);
  return softLight(c, rgb255(255, 200, 190), 0.45);
}
// Chrome: punchy with quieter greens and deeper blues.
Rgb chrome(Rgb c) {
  c = shiftHue(c, 0.33, 0.1, 0.4, 0.3);
  double h, s, v;
  toHsv({clamp01(c.r), clamp01(c.g), clamp01(c.b)}, h, s, v);
  const double greenness = std::max(0.0, 1 - std::abs(h - 0.33) / 0.12);
  c = fromHsv(h, s * (1 - 0.3 * greenness), v);
  c = gammaRgb(c, 1.0, 1.0, 1.08);
  return saturate(contrast(c, 0.35), 1.08);
}

} // namespace

const std::vector<Look> &looks() {
  static const std::vector<Look> all = {
      {"warm", warm},
      {"cool", cool},
      {"faded film", fadedFilm},
      {"teal and orange", tealOrange},
      {"cross-process", crossProcess},
      {"matte", matte},
      {"pastel", pastel},
      {"vivid", vivid},
      {"sepia", sepia},
      {"high-contrast mono", monoHigh},
      {"soft mono", monoSoft},
      {"seventies", seventies},
      {"rose", rose},
      {"emerald", emerald},
      {"sunset", sunset},
      {"moonlight", moonlight},
      {"instant film", instant},
      {"bleach bypass", bleachBypass},
      {"lomo", lomo},
      {"rich slide", richSlide},
      {"cinema", cinema},
      {"honey", honey},
      {"lavender", lavender},
      {"autumn", autumn},
      {"arctic", arctic},
      {"noir", noir},
      {"selenium", selenium},
      {"cyanotype", cyanotype},
      {"duotone", duotone},
      {"retro green", retroGreen},
      {"dreamy", dreamy},
      {"chrome", chrome},
  };
  return all;
}

QImage lookupImage(const Look &look) {
  QImage img(512, 512, QImage::Format_RGB32);
  auto level = [](int i) { return std::floor(i * 255.0 / 63.0 + 0.5) / 255.0; };
  auto to8 = [](double x) { return std::clamp(int(std::lround(x * 255.0)), 0, 255); };
  for (int b = 0; b < 64; ++b) {
    const int tileX = (b % 8) * 64, tileY = (b / 8) * 64;
    for (int g = 0; g < 64; ++g) {
      QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(tileY + g)) + tileX;
      for (int r = 0; r < 64; ++r) {
        const Rgb out = look.apply({level(r), level(g), level(b)});
        row[r] = qRgb(to8(out.r), to8(out.g), to8(out.b));
      }
    }
  }
  return img;
}

void addLooks(JobList &jobs) {
  for (std::size_t i = 0; i < looks().size(); ++i) {
    const QString name = QStringLiteral("Parvello%1").arg(i + 1);
    jobs.push_back({name, [name, i] {
                      return std::vector<Output>{
                          {.name = name, .image = lookupImage(looks()[i]), .plain = true}};
                    }});
  }
}

} // namespace parvello::assetgen
