// Compiled once per instruction set: the vector kernels sit between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, the rest under HWY_ONCE.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/SlidingGaussian.cpp"
#include <hwy/cache_control.h>
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "pixels/SlidingGaussian.h"

HWY_BEFORE_NAMESPACE();
namespace parvello::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

namespace {

constexpr int kStates = 1 + 2 * SlidingGaussian::kCosines;
// Floats ahead of a block's rows to prefetch: the group's rows are too many
// streams for the hardware prefetcher to follow.
constexpr size_t kAhead = 128;

// One block of lanes over a group of steps, its state kept in registers:
// each step emits the output of the current window (when out[g] is set), then
// slides the window one row on. The state holds the box sum, the cosine sums
// C of the window and their last steps D:
// D' = D - lambda C + (entering and leaving rows), C' = C + D'.
template <class D>
HWY_INLINE void slideBlock(D d, const float *const *enter, const float *const *leave,
                           float *const *out, int count, size_t at, float *state,
                           const SlidingGaussian::Recursion &r) {
  static_assert(SlidingGaussian::kCosines == 5, "the block names each cosine's state");
  using V = hn::Vec<D>;
  const size_t n = hn::Lanes(d);
  auto load = [&](int i) { return hn::LoadU(d, state + size_t(i) * n); };
  V box = load(0);
  V c0 = load(1), c1 = load(2), c2 = load(3), c3 = load(4), c4 = load(5);
  V d0 = load(6), d1 = load(7), d2 = load(8), d3 = load(9), d4 = load(10);
  V inPrev = hn::LoadU(d, enter[0] + at), gonePrev = hn::LoadU(d, leave[0] + at);
  auto cosine = [&](int k, V a, V b, V &c, V &step) {
    const V t = hn::NegMulAdd(hn::Set(d, r.cosBeyond[size_t(k)]), b,
                              hn::Mul(hn::Set(d, r.cosReach[size_t(k)]), a));
    step = hn::NegMulAdd(hn::Set(d, r.lambda[size_t(k)]), c, hn::Add(step, t));
    c = hn::Add(c, step);
  };
  for (int g = 0; g < count; ++g) {
    if (out[g]) {
      V sum = hn::Mul(hn::Set(d, r.weight[0]), box);
      sum = hn::MulAdd(hn::Set(d, r.weight[1]), c0, sum);
      sum = hn::MulAdd(hn::Set(d, r.weight[2]), c1, sum);
      sum = hn::MulAdd(hn::Set(d, r.weight[3]), c2, sum);
      sum = hn::MulAdd(hn::Set(d, r.weight[4]), c3, sum);
      sum = hn::MulAdd(hn::Set(d, r.weight[5]), c4, sum);
      hn::StoreU(sum, d, out[g] + at);
    }
    const V in = hn::LoadU(d, enter[g + 1] + at), gone = hn::LoadU(d, leave[g + 1] + at);
    hwy::Prefetch(enter[g + 1] + at + kAhead);
    hwy::Prefetch(leave[g + 1] + at + kAhead);
    box = hn::Add(box, hn::Sub(in, gone));
    const V a = hn::Add(in, gonePrev), b = hn::Add(inPrev, gone);
    cosine(0, a, b, c0, d0);
    cosine(1, a, b, c1, d1);
    cosine(2, a, b, c2, d2);
    cosine(3, a, b, c3, d3);
    cosine(4, a, b, c4, d4);
    inPrev = in;
    gonePrev = gone;
  }
  auto store = [&](int i, V v) { hn::StoreU(v, d, state + size_t(i) * n); };
  store(0, box);
  store(1, c0), store(2, c1), store(3, c2), store(4, c3), store(5, c4);
  store(6, d0), store(7, d1), store(8, d2), store(9, d3), store(10, d4);
}

// Adds rows to one block's sums of a window directly: row j adds itself to
// the box sum, coefs[j][k] times itself to cosine sum k and
// coefs[j][kCosines + k] times itself to that sum's last step.
template <class D>
HWY_INLINE void addBlock(D d, const float *const *rows, const float *const *coefs, int count,
                         size_t at, float *state) {
  static_assert(SlidingGaussian::kCosines == 5, "the block names each cosine's state");
  using V = hn::Vec<D>;
  const size_t n = hn::Lanes(d);
  auto load = [&](int i) { return hn::LoadU(d, state + size_t(i) * n); };
  V box = load(0);
  V c0 = load(1), c1 = load(2), c2 = load(3), c3 = load(4), c4 = load(5);
  V d0 = load(6), d1 = load(7), d2 = load(8), d3 = load(9), d4 = load(10);
  for (int j = 0; j < count; ++j) {
    const V x = hn::LoadU(d, rows[j] + at);
    const float *w = coefs[j];
    box = hn::Add(box, x);
    c0 = hn::MulAdd(hn::Set(d, w[0]), x, c0);
    c1 = hn::MulAdd(hn::Set(d, w[1]), x, c1);
    c2 = hn::MulAdd(hn::Set(d, w[2]), x, c2);
    c3 = hn::MulAdd(hn::Set(d, w[3]), x, c3);
    c4 = hn::MulAdd(hn::Set(d, w[4]), x, c4);
    d0 = hn::MulAdd(hn::Set(d, w[5]), x, d0);
    d1 = hn::MulAdd(hn::Set(d, w[6]), x, d1);
    d2 = hn::MulAdd(hn::Set(d, w[7]), x, d2);
    d3 = hn::MulAdd(hn::Set(d, w[8]), x, d3);
    d4 = hn::MulAdd(hn::Set(d, w[9]), x, d4);
  }
  auto store = [&](int i, V v) { hn::StoreU(v, d, state + size_t(i) * n); };
  store(0, box);
  store(1, c0), store(2, c1), store(3, c2), store(4, c3), store(5, c4);
  store(6, d0), store(7, d1), store(8, d2), store(9, d3), store(10, d4);
}

} // namespace

void addToWindow(const float *const *rows, const float *const *coefs, int count, float *state,
                 int lanes) {
  const hn::ScalableTag<float> d;
  const hn::CappedTag<float, 1> d1;
  const int n = int(hn::Lanes(d));
  int i = 0;
  for (; i + n <= lanes; i += n)
    addBlock(d, rows, coefs, count, size_t(i), state + kStates * i);
  for (; i < lanes; ++i)
    addBlock(d1, rows, coefs, count, size_t(i), state + kStates * i);
}

void slideGroup(const float *const *enter, const float *const *leave, float *const *out, int count,
                float *state, const SlidingGaussian::Recursion &r, int lanes) {
  const hn::ScalableTag<float> d;
  const hn::CappedTag<float, 1> d1;
  const int n = int(hn::Lanes(d));
  int i = 0;
  for (; i + n <= lanes; i += n)
    slideBlock(d, enter, leave, out, count, size_t(i), state + kStates * i, r);
  for (; i < lanes; ++i)
    slideBlock(d1, enter, leave, out, count, size_t(i), state + kStates * i, r);
}

void directRow(const float *const *taps, const float *weights, int reach, int lanes, float *out) {
  const hn::ScalableTag<float> d;
  const int n = int(hn::Lanes(d));
  auto block = [&](auto tag, int i) {
    auto sum = hn::Mul(hn::Set(tag, weights[0]), hn::LoadU(tag, taps[reach] + i));
    for (int x = 1; x <= reach; ++x)
      sum = hn::MulAdd(
          hn::Set(tag, weights[x]),
          hn::Add(hn::LoadU(tag, taps[reach - x] + i), hn::LoadU(tag, taps[reach + x] + i)), sum);
    hn::StoreU(sum, tag, out + i);
  };
  int i = 0;
  for (; i + n <= lanes; i += n)
    block(d, i);
  for (; i < lanes; ++i)
    block(hn::CappedTag<float, 1>(), i);
}

} // namespace parvello::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "pixels/RecentCache.h"
#include "pixels/ScratchBuffer.h"
#include "pixels/Simd.h"

#include <algorithm>
#include <cmath>

namespace parvello {

HWY_EXPORT(slideGroup);
HWY_EXPORT(addToWindow);
HWY_EXPORT(directRow);

namespace {

constexpr int kStates = 1 + 2 * SlidingGaussian::kCosines;
// Period of the cosines in units of the reach: a search over sigma 2.3 to 120
// found the fit's worst L1 error smallest near 2.4 for five cosines.
constexpr double kPeriodPerReach = 2.4;

void slideGroupScalar(const float *const *enter, const float *const *leave, float *const *out,
                      int count, float *state, const SlidingGaussian::Recursion &r, int lanes) {
  constexpr int K = SlidingGaussian::kCosines;
  for (int i = 0; i < lanes; ++i) {
    float *s = state + kStates * i;
    for (int g = 0; g < count; ++g) {
      if (out[g]) {
        float sum = r.weight[0] * s[0];
        for (int k = 0; k < K; ++k)
          sum += r.weight[size_t(k + 1)] * s[1 + k];
        out[g][i] = sum;
      }
      const float in = enter[g + 1][i], gone = leave[g + 1][i];
      s[0] += in - gone;
      const float a = in + leave[g][i], b = enter[g][i] + gone;
      for (int k = 0; k < K; ++k) {
        const float t = r.cosReach[size_t(k)] * a - r.cosBeyond[size_t(k)] * b;
        const float step = s[1 + K + k] + t - r.lambda[size_t(k)] * s[1 + k];
        s[1 + K + k] = step;
        s[1 + k] += step;
      }
    }
  }
}

void addToWindowScalar(const float *const *rows, const float *const *coefs, int count, float *state,
                       int lanes) {
  constexpr int K = SlidingGaussian::kCosines;
  for (int i = 0; i < lanes; ++i) {
    float *s = state + kStates * i;
    for (int j = 0; j < count; ++j) {
      const float x = rows[j][i];
      s[0] += x;
      for (int k = 0; k < 2 * K; ++k)
        s[1 + k] += coefs[j][k] * x;
    }
  }
}

void directRowScalar(const float *const *taps, const float *weights, int reach, int lanes,
                     float *out) {
  for (int i = 0; i < lanes; ++i) {
    float sum = weights[0] * taps[reach][i];
    for (int x = 1; x <= reach; ++x)
      sum += weights[x] * (taps[reach - x][i] + taps[reach + x][i]);
    out[i] = sum;
  }
}

// Solves the n x n system a x = b (row-major a) by elimination with pivoting.
std::vector<double> solve(std::vector<double> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t i = 0; i < n; ++i) {
    size_t pivot = i;
    for (size_t j = i + 1; j < n; ++j)
      if (std::abs(a[j * n + i]) > std::abs(a[pivot * n + i]))
        pivot = j;
    for (size_t k = 0; k < n; ++k)
      std::swap(a[i * n + k], a[pivot * n + k]);
    std::swap(b[i], b[pivot]);
    for (size_t j = 0; j < n; ++j) {
      if (j == i)
        continue;
      const double f = a[j * n + i] / a[i * n + i];
      for (size_t k = i; k < n; ++k)
        a[j * n + k] -= f * a[i * n + k];
      b[j] -= f * b[i];
    }
  }
  for (size_t i = 0; i < n; ++i)
    b[i] /= a[i * n + i];
  return b;
}

} // namespace

std::shared_ptr<const SlidingGaussian> SlidingGaussian::shared(double sigma) {
  static RecentCache<double, SlidingGaussian, 4> kernels;
  return kernels.get(sigma, [sigma] { return std::make_shared<const SlidingGaussian>(sigma); });
}

SlidingGaussian::SlidingGaussian(double sigma)
    : reach_(sigma > 0 ? std::max(1, int(std::ceil(3.0 * sigma))) : 0) {
  const int R = reach_;
  std::vector<double> exact(size_t(2 * R + 1));
  double total = 0;
  for (int x = -R; x <= R; ++x)
    total += exact[size_t(x + R)] = R ? std::exp(-double(x) * x / (2 * sigma * sigma)) : 1.0;
  weights_.resize(exact.size());
  for (size_t i = 0; i < exact.size(); ++i)
    weights_[i] = float(exact[i] /= total);
  if (R <= kMaxDirectReach)
    return;

  // Least-squares fit of the window's weights by cos(w_k x), w_k = 2 pi k / period.
  constexpr int n = kCosines + 1;
  const double period = kPeriodPerReach * R;
  auto omega = [period](int k) { return 2 * M_PI * k / period; };
  std::vector<double> normal(n * n, 0.0), rhs(n, 0.0);
  for (int x = -R; x <= R; ++x) {
    double basis[n];
    for (int k = 0; k < n; ++k)
      basis[k] = std::cos(omega(k) * x);
    for (int i = 0; i < n; ++i) {
      rhs[size_t(i)] += basis[i] * exact[size_t(x + R)];
      for (int j = 0; j < n; ++j)
        normal[size_t(i * n + j)] += basis[i] * basis[j];
    }
  }
  const std::vector<double> c = solve(normal, rhs);
  for (int k = 0; k < n; ++k)
    recursion_.weight[size_t(k)] = float(c[size_t(k)]);
  for (int k = 0; k < kCosines; ++k) {
    const double w = omega(k + 1);
    recursion_.lambda[size_t(k)] = float(4 * std::sin(w / 2) * std::sin(w / 2));
    recursion_.cosReach[size_t(k)] = float(std::cos(w * R));
    recursion_.cosBeyond[size_t(k)] = float(std::cos(w * (R + 1)));
  }
  // The first window's sums row by row: its cosine sums C(n) and their last
  // steps C(n) - C(n - 1), the row before the window counted as zero.
  window_.resize(size_t(2 * R + 1) * 2 * kCosines);
  for (int x = -R; x <= R; ++x) {
    float *w = window_.data() + size_t(x + R) * 2 * kCosines;
    for (int k = 0; k < kCosines; ++k) {
      const double here = std::cos(omega(k + 1) * x);
      w[k] = float(here);
      w[kCosines + k] = float(here - (x < R ? std::cos(omega(k + 1) * (x + 1)) : 0.0));
    }
  }
}

void SlidingGaussian::run(const Rows &rows, int lanes, int first, int last,
                          const Sink &sink) const {
  runAny(rows, lanes, first, last, sink);
}

void SlidingGaussian::run(const Strided &rows, int lanes, int first, int last,
                          const Sink &sink) const {
  const Strided r = rows;
  runAny(
      [r](int m) -> const float * {
        if (m < r.begin || m >= r.end) {
          if (!r.repeat || r.begin >= r.end)
            return nullptr;
          m = std::clamp(m, r.begin, r.end - 1);
        }
        return r.data + size_t(m - r.begin) * r.stride;
      },
      lanes, first, last, sink);
}

template <class RowOf>
void SlidingGaussian::runAny(const RowOf &rows, int lanes, int first, int last,
                             const Sink &sink) const {
  if (lanes <= 0 || first >= last)
    return;
  if (reach_ <= kMaxDirectReach)
    runDirect(rows, lanes, first, last, sink);
  else
    runSliding(rows, lanes, first, last, sink);
}

template <class RowOf>
void SlidingGaussian::runDirect(const RowOf &rows, int lanes, int first, int last,
                                const Sink &sink) const {
  const int R = reach_;
  const ScratchBuffer buffer(2 * size_t(lanes));
  float *zeros = buffer.data(), *out = zeros + lanes;
  std::fill(zeros, zeros + lanes, 0.f);
  std::array<const float *, 2 * kMaxDirectReach + 1> taps;
  const float *half = weights_.data() + R; // w(0), w(1), ... w(R)
  const auto row = Simd::enabled() ? HWY_DYNAMIC_DISPATCH(directRow) : directRowScalar;
  for (int n = first; n < last; ++n) {
    for (int x = -R; x <= R; ++x) {
      const float *p = rows(n + x);
      taps[size_t(x + R)] = p ? p : zeros;
    }
    row(taps.data(), half, R, lanes, out);
    sink(n, out);
  }
}

template <class RowOf>
void SlidingGaussian::runSliding(const RowOf &rows, int lanes, int first, int last,
                                 const Sink &sink) const {
  const int R = reach_;
  const ScratchBuffer buffer(size_t(kStates + 1 + kGroup) * size_t(lanes));
  float *zeros = buffer.data(), *state = zeros + lanes, *out = state + kStates * size_t(lanes);
  std::fill(zeros, zeros + lanes, 0.f);
  std::fill(state, state + size_t(kStates) * size_t(lanes), 0.f);
  const bool vector = Simd::enabled();
  const auto slide = vector ? HWY_DYNAMIC_DISPATCH(slideGroup) : slideGroupScalar;
  const auto add = vector ? HWY_DYNAMIC_DISPATCH(addToWindow) : addToWindowScalar;
  // The window of row `first` is summed directly (cheaper than sliding into
  // it), a few rows at a time; rows of zeros add nothing. Its last steps and
  // the first slide count the row before it, `start` - 1, as zero, which
  // leaves every window from `first` on exact.
  const int start = first - R;
  {
    constexpr int kRows = 32;
    std::array<const float *, kRows> rowsAt, coefsAt;
    int count = 0;
    for (int m = start; m <= first + R; ++m) {
      if (const float *p = rows(m)) {
        rowsAt[size_t(count)] = p;
        coefsAt[size_t(count)] = window_.data() + size_t(m - start) * 2 * kCosines;
        ++count;
      }
      if (count == kRows || (m == first + R && count > 0)) {
        add(rowsAt.data(), coefsAt.data(), count, state, lanes);
        count = 0;
      }
    }
  }
  auto row = [&](int m) {
    const float *p = m < start ? nullptr : rows(m);
    return p ? p : zeros;
  };
  int n = first;
  // Steps in groups of rows, each block of lanes through the whole group
  // at a time, so its sums stay in registers. Step g of a group takes rows
  // enter[g + 1] and leave[g + 1], after enter[g] and leave[g].
  std::array<const float *, kGroup + 1> enter, leave;
  std::array<float *, kGroup> outs;
  for (; n < last; n += kGroup) {
    const int count = std::min(kGroup, last - n);
    for (int g = 0; g <= count; ++g) {
      enter[size_t(g)] = row(n + g + R);
      leave[size_t(g)] = row(n + g - R - 1);
    }
    for (int g = 0; g < count; ++g)
      outs[size_t(g)] = n + g >= first ? out + size_t(g) * size_t(lanes) : nullptr;
    slide(enter.data(), leave.data(), outs.data(), count, state, recursion_, lanes);
    for (int g = 0; g < count; ++g)
      if (n + g >= first)
        sink(n + g, out + size_t(g) * size_t(lanes));
  }
}

} // namespace parvello

#endif // HWY_ONCE
