#include "pixels/SkinSmoothingFilter.h"

#include "pixels/Parallel.h"

#include <array>
#include <cmath>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace parvello {

namespace {

constexpr int kTaps = 4; // on each side of the centre
constexpr float kCentreWeight = 0.18f;
constexpr std::array<float, kTaps> kWeights = {0.15f, 0.12f, 0.09f, 0.05f};

// Channel planes of one row (or of one padded row) and the tap rows around it.
struct Taps {
  std::array<const float *, 4> centre;                      // r, g, b, a
  std::array<std::array<const float *, 4>, 2 * kTaps> side; // minus 4..-1, plus 1..4
};

void smoothRowScalar(const Taps &t, std::array<float *, 4> out, int width, int channels,
                     float factor) {
  for (int x = 0; x < width; ++x) {
    float c[4], sum[4], total = kCentreWeight;
    for (int ch = 0; ch < channels; ++ch) {
      c[ch] = t.centre[size_t(ch)][x];
      sum[ch] = c[ch] * kCentreWeight;
    }
    for (int k = 0; k < 2 * kTaps; ++k) {
      const float base = kWeights[size_t(k < kTaps ? kTaps - 1 - k : k - kTaps)];
      float d2 = 0.f, s[4];
      for (int ch = 0; ch < channels; ++ch) {
        s[ch] = t.side[size_t(k)][size_t(ch)][x];
        d2 += (s[ch] - c[ch]) * (s[ch] - c[ch]);
      }
      const float w = base * (1.f - std::min(std::sqrt(d2) * factor, 1.f));
      total += w;
      for (int ch = 0; ch < channels; ++ch)
        sum[ch] += s[ch] * w;
    }
    const float inv = 1.f / total;
    for (int ch = 0; ch < channels; ++ch)
      out[size_t(ch)][x] = sum[ch] * inv;
  }
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) void smoothRowAvx2(const Taps &t, std::array<float *, 4> out,
                                                       int width, int channels, float factor) {
  const int vectorWidth = width - width % 8;
  const __m256 one = _mm256_set1_ps(1.f), f = _mm256_set1_ps(factor);
  for (int x = 0; x < vectorWidth; x += 8) {
    __m256 c[4], sum[4];
    __m256 total = _mm256_set1_ps(kCentreWeight);
    for (int ch = 0; ch < channels; ++ch) {
      c[ch] = _mm256_loadu_ps(t.centre[size_t(ch)] + x);
      sum[ch] = _mm256_mul_ps(c[ch], total);
    }
    for (int k = 0; k < 2 * kTaps; ++k) {
      const __m256 base = _mm256_set1_ps(kWeights[size_t(k < kTaps ? kTaps - 1 - k : k - kTaps)]);
      __m256 s[4];
      __m256 d2 = _mm256_setzero_ps();
      for (int ch = 0; ch < channels; ++ch) {
        s[ch] = _mm256_loadu_ps(t.side[size_t(k)][size_t(ch)] + x);
        const __m256 diff = _mm256_sub_ps(s[ch], c[ch]);
        d2 = _mm256_fmadd_ps(diff, diff, d2);
      }
      const __m256 dist = _mm256_min_ps(_mm256_mul_ps(_mm256_sqrt_ps(d2), f), one);
      const __m256 w = _mm256_mul_ps(base, _mm256_sub_ps(one, dist));
      total = _mm256_add_ps(total, w);
      for (int ch = 0; ch < channels; ++ch)
        sum[ch] = _mm256_fmadd_ps(s[ch], w, sum[ch]);
    }
    const __m256 inv = _mm256_div_ps(one, total);
    for (int ch = 0; ch < channels; ++ch)
      _mm256_storeu_ps(out[size_t(ch)] + x, _mm256_mul_ps(sum[ch], inv));
  }
  if (vectorWidth < width) {
    Taps rest = t;
    for (auto &p : rest.centre)
      p = p ? p + vectorWidth : p;
    for (auto &side : rest.side)
      for (auto &p : side)
        p = p ? p + vectorWidth : p;
    std::array<float *, 4> restOut = out;
    for (auto &p : restOut)
      p = p ? p + vectorWidth : p;
    smoothRowScalar(rest, restOut, width - vectorWidth, channels, factor);
  }
}
#endif

void smoothRow(const Taps &t, std::array<float *, 4> out, int width, int channels, float factor) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  if (avx2) {
    smoothRowAvx2(t, out, width, channels, factor);
    return;
  }
#endif
  smoothRowScalar(t, out, width, channels, factor);
}

// Planar float channels (0..1, gamma-encoded, unpremultiplied) of a picture.
struct Planes {
  int width = 0, height = 0, channels = 3;
  std::vector<float> data; // channel-major: channel c row y at (c * height + y) * width
  float *row(int c, int y) { return data.data() + (size_t(c) * height + size_t(y)) * width; }
};

} // namespace

Image SkinSmoothingFilter::apply(const Image &source) const {
  if (source.isNull())
    return Image();
  const QImage &src = source.qimage();
  const int w = src.width(), h = src.height();
  const bool opaque = !source.hasAlpha();
  const int step = std::max(1, int(std::lround(spacing_)));
  const float factor = std::max(0.f, distanceFactor_);

  Planes in{w, h, opaque ? 3 : 4, {}}, mid = in;
  in.data.resize(size_t(in.channels) * w * h);
  mid.data.resize(in.data.size());
  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
      float *r = in.row(0, y), *g = in.row(1, y), *b = in.row(2, y);
      float *a = opaque ? nullptr : in.row(3, y);
      for (int x = 0; x < w; ++x) {
        const QRgb p = opaque ? s[x] : qUnpremultiply(s[x]);
        r[x] = qRed(p) * (1.f / 255.f);
        g[x] = qGreen(p) * (1.f / 255.f);
        b[x] = qBlue(p) * (1.f / 255.f);
        if (a)
          a[x] = qAlpha(p) * (1.f / 255.f);
      }
    }
  });

  // Vertical pass: taps are whole rows, clamped at the top and bottom.
  Parallel::forRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Taps t{};
      std::array<float *, 4> out{};
      for (int c = 0; c < in.channels; ++c) {
        t.centre[size_t(c)] = in.row(c, y);
        out[size_t(c)] = mid.row(c, y);
        for (int k = 0; k < 2 * kTaps; ++k) {
          const int offset = (k < kTaps ? k - kTaps : k - kTaps + 1) * step;
          t.side[size_t(k)][size_t(c)] = in.row(c, std::clamp(y + offset, 0, h - 1));
        }
      }
      smoothRow(t, out, w, in.channels, factor);
    }
  });

  // Horizontal pass over rows padded with their edge values, then back to
  // premultiplied bytes.
  QImage result(src.size(), QImage::Format_ARGB32_Premultiplied);
  if (result.isNull())
    return Image();
  uchar *bits = result.bits();
  const qsizetype stride = result.bytesPerLine();
  const int pad = kTaps * step;
  Parallel::forRows(h, [&](int begin, int end) {
    std::vector<float> padded(size_t(in.channels) * (w + 2 * pad));
    std::vector<float> smoothed(size_t(in.channels) * w);
    for (int y = begin; y < end; ++y) {
      Taps t{};
      std::array<float *, 4> out{};
      for (int c = 0; c < in.channels; ++c) {
        float *row = padded.data() + size_t(c) * (w + 2 * pad);
        const float *m = mid.row(c, y);
        std::fill(row, row + pad, m[0]);
        std::copy(m, m + w, row + pad);
        std::fill(row + pad + w, row + 2 * pad + w, m[w - 1]);
        t.centre[size_t(c)] = row + pad;
        out[size_t(c)] = smoothed.data() + size_t(c) * w;
        for (int k = 0; k < 2 * kTaps; ++k) {
          const int offset = (k < kTaps ? k - kTaps : k - kTaps + 1) * step;
          t.side[size_t(k)][size_t(c)] = row + pad + offset;
        }
      }
      smoothRow(t, out, w, in.channels, factor);
      auto *d = reinterpret_cast<QRgb *>(bits + y * stride);
      const float *r = out[0], *g = out[1], *b = out[2], *a = out[3];
      auto byte = [](float v) { return int(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
      for (int x = 0; x < w; ++x) {
        const QRgb p = qRgba(byte(r[x]), byte(g[x]), byte(b[x]), a ? byte(a[x]) : 255);
        d[x] = a ? qPremultiply(p) : p;
      }
    }
  });
  return Image(result, source.scale());
}

} // namespace parvello
