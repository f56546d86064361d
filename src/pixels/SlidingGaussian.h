#pragma once

#include "pixels/FunctionRef.h"

#include <array>
#include <memory>
#include <vector>

namespace parvello {

// A one-dimensional Gaussian of standard deviation sigma, truncated at
// reach R = ceil(3 sigma) and normalised over [-R, R], run along a sequence
// of rows: output row n = sum over |x| <= R of w(x) * input row (n + x),
// every float of a row on its own (rows are lanes side by side).
//
// Short kernels (R <= kMaxDirectReach) are summed directly and exactly.
// Longer ones are split into a box plus kCosines cosines over the window,
// least-squares fitted to the truncated Gaussian; each part slides along the
// sequence by a recursion (a running sum, and Reinsch's stable form of the
// cosine recursion), so the cost per row does not depend on sigma; only the
// first window is summed directly, at under half the cost of sliding into it.
// Error bound for inputs in [0, 1]: every output of a pass lies within
// kErrorBound / 2 of the exact truncated Gaussian (so a blur of two passes
// within kErrorBound), for sigma up to 100 and sequences up to 10000 rows:
// the fit's error is below 1.4e-5 in the L1 norm, float rounding in the
// recursions adds about 1e-6.
class SlidingGaussian {
public:
  static constexpr int kMaxDirectReach = 4;
  static constexpr int kCosines = 5;
  static constexpr float kErrorBound = 3e-5f;
  // Rows the sliding sums take at a time, each block of lanes running through
  // the whole group with its sums in registers: the input rows from
  // n - R - 1 to n + R + kGroup must stay valid together.
  static constexpr int kGroup = 16;

  explicit SlidingGaussian(double sigma);
  // The kernel of sigma, made once for the last few radii asked for and
  // shared: repeated blurs of one radius make no new tables.
  static std::shared_ptr<const SlidingGaussian> shared(double sigma);

  int reach() const { return reach_; }
  // The exact weights w(-R .. R) the kernel stands for.
  const std::vector<float> &weights() const { return weights_; }

  // Input row n (`lanes` floats), or nullptr for a row of zeros. Rows are
  // asked for in increasing order of the newest row, the oldest one kept
  // being kGroup + 2R + 2 rows back; a row may be asked for several times.
  using Rows = FunctionRef<const float *(int n)>;
  // Receives output rows in increasing order of n; the pointer is valid
  // until the next call.
  using Sink = FunctionRef<void(int n, const float *row)>;

  // Computes output rows [first, last) of the sequence.
  void run(const Rows &rows, int lanes, int first, int last, const Sink &sink) const;

  // Input rows held in one buffer: row m (begin <= m < end) at
  // data + (m - begin) * stride. Rows beyond are zeros, or with `repeat` the
  // nearest held row.
  struct Strided {
    const float *data = nullptr;
    size_t stride = 0;
    int begin = 0, end = 0;
    bool repeat = false;
  };
  void run(const Strided &rows, int lanes, int first, int last, const Sink &sink) const;

  // The recursion's coefficients (one box and kCosines cosines).
  struct Recursion {
    std::array<float, kCosines + 1> weight{}; // of the box sum, then of each cosine sum
    std::array<float, kCosines> lambda{};     // 4 sin^2(w_k / 2) = 2 - 2 cos(w_k)
    std::array<float, kCosines> cosReach{};   // cos(w_k R)
    std::array<float, kCosines> cosBeyond{};  // cos(w_k (R + 1))
  };

private:
  // These take any callable that maps a row number to its row or nullptr.
  template <class RowOf>
  void runAny(const RowOf &rows, int lanes, int first, int last, const Sink &sink) const;
  template <class RowOf>
  void runDirect(const RowOf &rows, int lanes, int first, int last, const Sink &sink) const;
  template <class RowOf>
  void runSliding(const RowOf &rows, int lanes, int first, int last, const Sink &sink) const;

  int reach_ = 0;
  std::vector<float> weights_;
  Recursion recursion_;
  // Per row of the first window, 2 kCosines weights: of its cosine sums,
  // then of their last steps.
  std::vector<float> window_;
};

} // namespace parvello
