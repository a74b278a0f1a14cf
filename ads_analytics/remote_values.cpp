/*
 * Keeps the interstitial gap as a start time and a length, both static, and compares them with the
 * current time on each check.
 */
#include "ads_analytics/remote_values.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace passline {

RemoteValues::TimePoint RemoteValues::now() {
  if (pl::Engine::hasCurrent())
    if (auto* clock = pl::Engine::current().system<pl::sdk::WallClock>()) return clock->now();
  return std::chrono::system_clock::now();
}

bool RemoteValues::isDealayCompleteForAds() {
  // Read once, so that the time measured and the time stored are the same.
  const TimePoint t = now();
  const double s = pl::sdk::secondsBetween(Time1ForAds, t);
  log(fmt::format("Value for Ad Delay is:{}", AdsDelay));
  log(fmt::format("Value for SecondsPassed is: {}", s));
  // Strictly greater: with a delay of 40, exactly 40 seconds fails and 40.5 passes. A failed check
  // leaves the start alone, so the waiting time keeps adding up.
  if (s > AdsDelay) {
    Time1ForAds = t;
    return true;
  }
  return false;
}

void RemoteValues::setTime1ForAds() { Time1ForAds = now(); }

void RemoteValues::log(std::string_view message) { pl::log::debug("RemoteConfig::{}", message); }

void RemoteValues::resetForNewRun() {
  Time1ForAds = TimePoint::min();
  AdsDelay = 40;
}

}  // namespace passline
