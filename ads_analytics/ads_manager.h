#pragma once
// The only gateway to the ad-mediation SDK: initialises it with the deployment's key and ad
// units, keeps one interstitial, one rewarded video and one banner available, reloads after
// each show, retries failed loads with a capped exponential back-off, reports every ad's
// lifecycle to analytics under the current placement, and hands a granted reward to the
// placement router. Lives for the whole run.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/sdk/ad_mediation.h"
#include "session/match_parties.h"

namespace passline {

class AdsManager : public pl::Behaviour, public AdRequests {
 public:
  // A full-screen format (interstitial, rewarded video): its unit, its load back-off and what
  // the analytics reports call it. Both formats run the same load, retry and report code.
  struct FullScreenAd {
    pl::sdk::AdFormat format;
    int reportType;        // the ad-type argument of the analytics reports
    const char* what;      // for messages: "interstitials"
    const char* setting;   // the setting its unit comes from
    std::string unitId;
    int32_t retryAttempt = 0;  // consecutive failed loads
    pl::SequenceHandle loadSequence;
  };
  struct BannerAd {
    std::string unitId;
    bool created = false;
    bool wanted = false;  // asked for before the SDK was ready: shown once it is
  };

  std::string Placement_;  // placement of the ad being requested or shown; callers set it first
  FullScreenAd interstitial{pl::sdk::AdFormat::Interstitial, 0, "interstitials", "interstitial_unit", {}, 0, {}};
  FullScreenAd rewarded{pl::sdk::AdFormat::Rewarded, 1, "rewarded videos", "rewarded_unit", {}, 0, {}};
  BannerAd banner;
  bool canceled = true;  // a rewarded video is on screen and has not paid out yet

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  bool IsInterstitialAvailable() const;
  void ShowInterstitial();  // only when ready; otherwise nothing
  bool IsRewardedeAvailable() const override;
  void ShowRewardededVideo();  // only when ready; otherwise nothing
  void ShowBanner();
  void HideBanner() override;
  void setPlacement(std::string placement) override { Placement_ = std::move(placement); }

  // Seconds before the next load after `failures` consecutive failed loads: 2, 4, ... 64, 64.
  static double RetryDelay(int32_t failures);
  bool adsOn() const { return adsOn_; }  // the settings allowed the SDK to start

 private:
  using Format = FullScreenAd AdsManager::*;
  void AdsInitialization();
  void OnSdkInitialized();
  // Sets the format's listener (the shared load back-off and reports, then `extra`'s own
  // handlers) and makes the first load.
  void InitializeFullScreenAds(Format format, pl::sdk::FullScreenAdListener extra);
  void InitializeBannerAds();
  void Load(const FullScreenAd& ad);
  pl::Sequence DelayLoad(Format format, double seconds);
  bool IsAvailable(const FullScreenAd& ad) const;
  void ActivateSocial();
  pl::sdk::AdMediation* sdk() const;
  void ReportStarted(int value, bool success);
  void ReportWatched(int value, bool success);

  bool adsOn_ = false;
};

}  // namespace passline
