/*
 * Builds the time from a base, either the machine's clock or a fixed start plus engine time, and
 * an offset that only grows.
 */
#include "platform/sdk/wall_clock.h"

#include <cmath>

#include "platform/core/log.h"

namespace pl::sdk {

using std::chrono::system_clock;

WallClock::TimePoint WallClock::simulatedStart() {
  return system_clock::time_point(std::chrono::seconds(1767225600));  // 2026-01-01T00:00:00Z
}

WallClock::TimePoint WallClock::now() const {
  // With 90 s of unscaled time and an advance of 3600, the simulated clock reads 01:01:30 on its
  // first day.
  const auto base = system_ ? system_clock::now()
                            : simulatedStart() + std::chrono::duration_cast<system_clock::duration>(
                                                     std::chrono::duration<double>(engine_.time().unscaledTime));
  return base + std::chrono::duration_cast<system_clock::duration>(offset_);
}

void WallClock::advance(double seconds) {
  // NaN would pass both range tests, so isfinite must reject it.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e9) {
    log::warn("WallClock: cannot move the clock by {} s; it only moves forward", seconds);
    return;
  }
  offset_ += std::chrono::duration<double>(seconds);
}

double secondsBetween(WallClock::TimePoint a, WallClock::TimePoint b) {
  using Seconds = std::chrono::duration<double>;
  // Negative when b is earlier than a.
  return std::chrono::duration_cast<Seconds>(b.time_since_epoch()).count() -
         std::chrono::duration_cast<Seconds>(a.time_since_epoch()).count();
}

}  // namespace pl::sdk
