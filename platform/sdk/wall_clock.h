#pragma once
// The UTC wall clock that the ad pacing reads. In the simulator and tests it is made of the
// engine's unscaled time from a fixed start date, so runs repeat exactly; the window reads
// the machine's clock. Either way `advance` moves it forward, as a tester changing the
// phone's clock would (the script's `clock +SECONDS`).
#include <chrono>

#include "platform/core/engine.h"

namespace pl::sdk {

class WallClock : public EngineSystem {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  explicit WallClock(const Engine& engine) : engine_(engine) {}

  TimePoint now() const;
  void advance(double seconds);  // forward only; a negative or unusable amount is refused
  void useSystemClock(bool on) { system_ = on; }
  bool usesSystemClock() const { return system_; }

  // Where the engine-made clock starts: 2026-01-01 00:00:00 UTC.
  static TimePoint simulatedStart();

 private:
  const Engine& engine_;
  bool system_ = false;
  std::chrono::duration<double> offset_{0};
};

// Seconds from a to b, with fraction, safe for any pair (the earliest representable time
// included, where a subtraction of the clock's own ticks would overflow).
double secondsBetween(WallClock::TimePoint a, WallClock::TimePoint b);

}  // namespace pl::sdk
