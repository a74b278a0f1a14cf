#pragma once
// Routes the ad placements. Without an ad service nothing can be shown: an interstitial
// request reports that none was shown (so retry and next level go straight on) and a
// rewarded video grants nothing.
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"

namespace passline {

class AdsTriggerHandler : public pl::Behaviour {
 public:
  enum class Direction { None, Retry, NextLevel };
  static inline AdsTriggerHandler* instance = nullptr;
  std::string Reward;
  Direction direction = Direction::None;

  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void SetDirectionToRetry() { direction = Direction::Retry; }
  void SetDirectionToNextLevel() { direction = Direction::NextLevel; }
  bool Showinterstitial(std::string_view /*placement*/) { return false; }
  void ShowRewardedVideo(std::string_view /*placement*/) {}
};

}  // namespace passline
