#pragma once

#include <opencv2/core.hpp>

namespace parvello {

// Reduces four-channel 8-bit pixels by whole blocks: output pixel (X, Y) is
// the mean of the source's kx x ky block at (kx X, ky Y), each channel
// rounded to nearest with ties to even, as OpenCV's area reduction rounds
// (its two-by-two vector path rounds ties up, so results may differ from it
// by one level there). Source pixels of a last, partial block are left out.
// Vectorised and parallel over output rows.
class BlockAverage {
public:
  // Blocks of up to kMaxSide pixels a side: their sums fit 16 bits.
  static constexpr int kMaxSide = 16;

  // Fills `out` (made CV_8UC4 of src.cols / kx x src.rows / ky) from src
  // (CV_8UC4, at least kx x ky); kx and ky in 1..kMaxSide.
  static void run(const cv::Mat &src, int kx, int ky, cv::Mat &out);
};

} // namespace parvello
