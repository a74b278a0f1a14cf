#pragma once
// Frame times of a timed run (--bench-frames): median and 95th percentile.
#include <cstddef>
#include <vector>

namespace pl {

class FrameStats {
 public:
  explicit FrameStats(size_t expected = 0) { samples_.reserve(expected); }
  void add(double seconds) { samples_.push_back(seconds); }
  size_t count() const { return samples_.size(); }
  // The q-quantile (0–1) by the nearest-rank method; 0 without samples.
  double quantile(double q) const;
  double median() const { return quantile(0.5); }
  double p95() const { return quantile(0.95); }

 private:
  std::vector<double> samples_;
  mutable std::vector<double> sorted_;
};

}  // namespace pl
