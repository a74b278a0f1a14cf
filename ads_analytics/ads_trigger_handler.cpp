/*
 * Decides whether an ad may be shown, passes the request to the ad manager and carries out what
 * follows it. Both show methods set the placement, check and report availability, then show; a
 * false result means no ad was started, or that an exception was caught and logged. An
 * interstitial's next step starts within the same call, while a reward only raises a flag that
 * update acts on later. The direction or reward must therefore be set before the ad is requested.
 */
#include "ads_analytics/ads_trigger_handler.h"

#include <stdexcept>

#include "ads_analytics/ads_errors.h"
#include "ads_analytics/ads_manager.h"
#include "ads_analytics/custom_analtyics.h"
#include "ads_analytics/remote_values.h"
#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "session/game_constraints.h"
#include "session/game_keys.h"
#include "session/game_manager.h"

namespace passline {

namespace {
constexpr int kInterstitial = 0;
constexpr int kRewarded = 1;
constexpr int kLevelsBeforeInterstitials = 2;  // interstitials start after level 2 ...
constexpr int kWinsBeforeInterstitials = 3;    // ... and more than three won levels

// Without the app services the device counts as offline, so no ad is tried.
bool online(const pl::Engine& e) {
  const auto* app = e.system<pl::AppServices>();
  return app && app->networkReachable();
}

void reportAvailability(int value, bool success, std::string_view placement) {
  if (pl::service<CustomAnaltyics>()) pl::service<CustomAnaltyics>()->VideoAdAvailible(value, success, placement);
}
}  // namespace

void AdsTriggerHandler::onDestroy() {
  services().withdraw(*this);
  services().withdraw<AdRouting>(*this);
}

bool AdsTriggerHandler::Showinterstitial(std::string_view message) {
  try {
    if (!online(engine())) return false;
    GameKeys* keys = service<GameKeys>();
    if (!keys) throw std::runtime_error("AdsTriggerHandler: the progress keys are missing");
    // In this order, stopping at the first that fails: the pacing check restarts the gap only
    // when it is reached.
    if (keys->GetLevelNumber() <= kLevelsBeforeInterstitials) return false;
    if (keys->GetLevelWinCount() <= kWinsBeforeInterstitials) return false;
    // A passed check restarts the gap even if no interstitial turns out to be ready below, so the
    // next attempt must wait again.
    if (!RemoteValues::isDealayCompleteForAds()) return false;
    AdsManager* ads = service<AdsManager>();
    if (!ads) throw std::runtime_error("AdsTriggerHandler: the ad manager is missing");
    ads->Placement_ = std::string(message);
    if (!ads->IsInterstitialAvailable()) {
      reportAvailability(kInterstitial, false, message);
      return false;
    }
    reportAvailability(kInterstitial, true, message);
    // The next interstitial needs more than 30 seconds, counted afresh from this ad's close, when
    // the manager's hidden handler resets the time. A rewarded video sets 40 instead.
    RemoteValues::AdsDelay = 30;
    ads->ShowInterstitial();
    // The step starts while the interstitial is on screen (a scene load happens behind it).
    if (GameManager* gm = service<GameManager>()) {
      if (myDirection == Direction::NextLevel)
        gm->NextBtn();
      else if (myDirection == Direction::Retry)
        gm->RetryBtn(0);
    }
    return true;
  } catch (const std::exception& e) {
    pl::log::error(err::InterstitialFailed, "{}", e.what());
    return false;
  }
}

bool AdsTriggerHandler::ShowRewardedVideo(std::string_view message) {
  try {
    if (!online(engine())) return false;
    AdsManager* ads = service<AdsManager>();
    if (!ads) throw std::runtime_error("AdsTriggerHandler: the ad manager is missing");
    ads->Placement_ = std::string(message);
    if (!ads->IsRewardedeAvailable()) {
      reportAvailability(kRewarded, false, message);
      return false;
    }
    reportAvailability(kRewarded, true, message);
    RemoteValues::AdsDelay = 40;
    RemoteValues::setTime1ForAds();
    ads->ShowRewardededVideo();
    return true;
  } catch (const std::exception& e) {
    pl::log::error(err::RewardedVideoFailed, "{}", e.what());
    return false;
  }
}

bool AdsTriggerHandler::ShowRewardedVideoWithGrant(std::string_view placement, std::function<void()> grant) {
  Reward = RewardedVideoGrant;
  grant_ = std::move(grant);
  if (ShowRewardedVideo(placement)) return true;
  // Dropping the callback keeps it from running on the reward of some later video.
  grant_ = nullptr;
  return false;
}

void AdsTriggerHandler::update() {
  if (!GiveReward) return;
  // Cleared before dispatch, so one reward is granted once even if granting it leads to another
  // request.
  GiveReward = false;
  GameManager* gm = service<GameManager>();
  if (Reward == GameConstraints::RewardedVideoSkipLevel) {
    if (gm) gm->SkipLevelLevelCompleteDoubleCoinBtnRewardedVideoCompelete();
  } else if (Reward == GameConstraints::RewardedVideoDoubleCoinLevelComplete) {
    if (gm) gm->DoubleCoinLevelCompleteRewardedVideoComplete();
  } else if (Reward == RewardedVideoGrant && grant_) {
    // The callback is moved out and the member emptied before the call, because the callback may
    // itself request another granted video. Clearing grant_ afterwards would erase the new
    // callback.
    auto grant = std::move(grant_);
    grant_ = nullptr;
    grant();
  }
}

}  // namespace passline
