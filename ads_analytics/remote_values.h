#pragma once
// The pacing rule that spaces interstitials in time: a minimum gap in UTC wall time since the
// last reset. Lives for the whole run (static state, each thread its own).
#include <string_view>

#include "platform/sdk/wall_clock.h"

namespace passline {

class RemoteValues {
 public:
  using TimePoint = pl::sdk::WallClock::TimePoint;

  static inline thread_local TimePoint Time1ForAds = TimePoint::min();  // the earliest time: the first check passes
  static inline thread_local float AdsDelay = 40;                        // seconds the check demands

  // Passes when more than AdsDelay seconds went by since Time1ForAds, and then restarts the gap.
  static bool isDealayCompleteForAds();
  static void setTime1ForAds();  // Time1ForAds = now
  static void log(std::string_view message);  // "RemoteConfig::" + message, to the debug log

  // Both values as a new run of the game starts with them.
  static void resetForNewRun();

 private:
  static TimePoint now();  // UTC, from the engine's wall clock
};

}  // namespace passline
