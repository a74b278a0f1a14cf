#pragma once
// Stands between the game's screens and the ad manager. For an interstitial it decides
// whether one may be shown now (network, level gates, pacing), shows it and starts the game
// step that was waiting for it (next level or retry). For a rewarded video it starts the
// video and, once the ad manager reports the reward, grants it in its next frame.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "session/match_parties.h"

namespace passline {

class AdsTriggerHandler : public pl::Behaviour, public AdRouting {
 public:
  enum class Direction { NextLevel = 0, Retry = 1, non = 2 };  // what follows an interstitial

  // The reward of a video started by ShowRewardedVideoWithGrant.
  static constexpr const char* RewardedVideoGrant = "RewardedVideoGrant";

  Direction myDirection = Direction::non;
  std::string Reward;  // the reward a paid-out rewarded video grants
  float LoadTime = 3;  // not used

  void awake() override {
    services().provide(*this);
    services().provide<AdRouting>(*this);
  }
  void onDestroy() override;
  void update() override;  // grants a waiting reward

  void SetDirectionToNextLevel() override { myDirection = Direction::NextLevel; }
  void SetDirectionToRetry() override { myDirection = Direction::Retry; }
  void SetDirectionTonon() { myDirection = Direction::non; }

  // True when the interstitial was shown and the follow-up started here; the caller then
  // must not start it again. False: the caller goes on itself.
  bool Showinterstitial(std::string_view message) override;
  // True when a rewarded video was started for the placement.
  bool ShowRewardedVideo(std::string_view message) override;
  void setReward(std::string reward) override { Reward = std::move(reward); }
  // A rewarded video for another screen's reward (a rewarded skin, say): `grant` runs in the
  // frame after the reward arrives, and not at all when the video is closed early, cannot be
  // shown, or another rewarded placement is asked for before it pays out.
  bool ShowRewardedVideoWithGrant(std::string_view placement, std::function<void()> grant);
  void RewardedVideoComplete() { GiveReward = true; }  // what the ad manager calls on a reward
  void TurnOffAdsDetials() {}
  void TurnOnAdsDetials() {}

  bool rewardWaiting() const { return GiveReward; }

 private:
  bool GiveReward = true;  // a reward is waiting; the first frame's dispatch grants nothing
  pl::SequenceHandle InterstitialCor;  // not used
  std::function<void()> grant_;
};

}  // namespace passline
