#include "frontend/pixel_ratio_governor.h"

#include <algorithm>

namespace pl {

void PixelRatioGovernor::setDeviceRatio(double ratio) {
  if (!(ratio > 0) || ratio == device_) return;
  device_ = ratio;
  ratio_ = target();
  windowMs_ = onTimeMs_ = 0;
  windowFrames_ = 0;
  waitMs_ = kFirstWaitMs;
  justRaised_ = false;
}

double PixelRatioGovernor::target() const { return std::min(device_, kCap); }

double PixelRatioGovernor::floor() const { return std::min(device_, kFloor); }

bool PixelRatioGovernor::frame(double ms) {
  if (!(ms > 0) || ms > kGapMs) return false;
  windowMs_ += ms;
  ++windowFrames_;
  if (windowMs_ < kWindowMs) return false;
  const double mean = windowMs_ / windowFrames_;
  const double judged = windowMs_;
  windowMs_ = 0;
  windowFrames_ = 0;
  const double before = ratio_;
  if (mean > kLongMs) {
    onTimeMs_ = 0;
    // A raise that did not hold is tried again later, and later still after each failure.
    if (justRaised_) waitMs_ = std::min(waitMs_ * 2, kLongestWaitMs);
    ratio_ = std::max(floor(), ratio_ - kStep);
  } else if (mean < kOnTimeMs) {
    onTimeMs_ += judged;
    if (onTimeMs_ >= waitMs_ && ratio_ < target()) {
      ratio_ = std::min(target(), ratio_ + kStep);
      onTimeMs_ = 0;
    }
  } else {
    onTimeMs_ = 0;  // in between: neither slow enough to lower nor steady enough to raise
  }
  justRaised_ = ratio_ > before;
  return ratio_ != before;
}

}  // namespace pl
