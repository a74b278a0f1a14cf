#pragma once
// The only gateway to the ad-mediation SDK: initialises it with the deployment's key and ad
// units, keeps one interstitial, one rewarded video and one banner available, reloads after
// each show, retries failed loads with a capped exponential back-off, reports every ad's
// lifecycle to analytics under the current placement, and hands a granted reward to the
// placement router. Lives for the whole run.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"

namespace pl::sdk {
class AdMediation;
}

namespace passline {

class AdsManager : public pl::Behaviour {
 public:
  static inline thread_local AdsManager* instance = nullptr;

  std::string Placement_;  // placement of the ad being requested or shown; callers set it first
  std::string interstitialAdUnitId;
  int32_t retryAttempt = 0;  // consecutive failed interstitial loads
  std::string rewardedAdUnitId;
  int32_t retryAttempt1 = 0;  // consecutive failed rewarded-video loads
  bool canceled = true;       // a rewarded video is on screen and has not paid out yet
  std::string bannerAdUnitId;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  bool IsInterstitialAvailable() const;
  void ShowInterstitial();  // only when ready; otherwise nothing
  bool IsRewardedeAvailable() const;
  void ShowRewardededVideo();  // only when ready; otherwise nothing
  void ShowBanner();
  void HideBanner();

  // Seconds before the next load after `failures` consecutive failed loads: 2, 4, ... 64, 64.
  static double RetryDelay(int32_t failures);
  bool adsOn() const { return adsOn_; }  // the settings allowed the SDK to start

 private:
  void AdsInitialization();
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  pl::Sequence DelayLoadInterstitial(double seconds);
  pl::Sequence DelayLoadRewardedAd(double seconds);
  void ActivateSocial();
  pl::sdk::AdMediation* sdk() const;
  void ReportStarted(int value, bool success);
  void ReportWatched(int value, bool success);

  pl::SequenceHandle LoadInterstitialCor;
  pl::SequenceHandle LoadRewardedAdCor;
  bool adsOn_ = false;
  bool bannerCreated_ = false;
  bool bannerWanted_ = false;  // asked for before the SDK was ready: shown once it is
};

}  // namespace passline
