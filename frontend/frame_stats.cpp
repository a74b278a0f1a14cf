#include "frontend/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace pl {

double FrameStats::quantile(double q) const {
  if (samples_.empty()) return 0;
  sorted_ = samples_;
  std::sort(sorted_.begin(), sorted_.end());
  q = std::clamp(q, 0.0, 1.0);
  // Nearest rank: the smallest sample with at least q of all samples at or below it.
  size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted_.size())));
  return sorted_[rank == 0 ? 0 : rank - 1];
}

}  // namespace pl
