/*
 * Brings the ad service up and keeps its three formats supplied. start() reads the settings and
 * asks the SDK to initialise; the answer, OnSdkInitialized, registers the listeners and requests
 * the first ads, so nothing loads before it. From then on the listener callbacks drive the cycle:
 * a closed or undisplayable ad requests the next one at once, a failed load schedules a delayed
 * one. Full-screen shows pass Placement_ to the SDK and the later reports read the same field, so
 * it must be set before a show and left alone until the ad has closed.
 */
#include "ads_analytics/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ads_analytics/ads_trigger_handler.h"
#include "ads_analytics/custom_analtyics.h"
#include "ads_analytics/remote_values.h"
#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/social.h"
#include "platform/store/store.h"
#include "session/game_constraints.h"

namespace passline {

using pl::sdk::AdFormat;

namespace {
constexpr int kInterstitial = 0;  // the ad-type argument of the analytics reports
constexpr int kRewarded = 1;

// A notification handler bound to the manager through a handle, so that one arriving after
// the manager is gone does nothing.
template <class F>
auto bound(pl::Handle<AdsManager> self, F f) {
  return [self, f](auto&&... args) {
    if (AdsManager* m = self.get()) f(*m, args...);
  };
}
}  // namespace

pl::sdk::AdMediation* AdsManager::sdk() const { return engine().system<pl::sdk::AdMediation>(); }

// The exponent is held between 0 and 6, so the wait neither drops below 1 second nor passes 64:
// one failure gives 2, three give 8, six and nine both give 64.
double AdsManager::RetryDelay(int32_t failures) { return std::pow(2.0, std::min(6, std::max(0, failures))); }

void AdsManager::awake() {
  instance = this;
  // A new run: the retry flag of a level left half-way is cleared, and the pacing starts over.
  if (auto* store = engine().system<pl::Store>()) store->setInt(GameConstraints::RetryStatus, 0);
  // The pacing lives in static members, which outlast this object, so it has to be put back
  // explicitly.
  RemoteValues::resetForNewRun();
  engine().dontDestroyOnLoad(gameObject());
}

void AdsManager::onDestroy() {
  // Another manager may have taken over the pointer in its own awake(); in that case it stays.
  if (instance == this) instance = nullptr;
}

void AdsManager::start() { AdsInitialization(); }

void AdsManager::AdsInitialization() {
  try {
    // Each missing requirement throws to the handler below, which logs the text and leaves ads
    // off. An empty ad unit is milder: it is logged and only that format stays off.
    pl::sdk::AdMediation* ads = sdk();
    const pl::AppServices* app = engine().system<pl::AppServices>();
    if (!ads) throw std::runtime_error("AdsManager: this build has no ad service; ads stay off");
    if (!app) throw std::runtime_error("AdsManager: no settings; ads stay off");
    const pl::Settings& s = app->settings();
    // The settings refuse malformed values and leave them unset, so an empty one here is a
    // deployment without that value. Values themselves are never logged.
    if (s.adSdkKey.empty()) throw std::runtime_error("AdsManager: no valid SDK key ([ads] sdk_key); ads stay off");
    interstitialAdUnitId = s.interstitialAdUnit;
    rewardedAdUnitId = s.rewardedAdUnit;
    bannerAdUnitId = s.bannerAdUnit;
    if (interstitialAdUnitId.empty())
      pl::log::error("AdsManager: no valid interstitial ad unit ([ads] interstitial_unit); interstitials stay off");
    if (rewardedAdUnitId.empty())
      pl::log::error("AdsManager: no valid rewarded ad unit ([ads] rewarded_unit); rewarded videos stay off");
    if (bannerAdUnitId.empty())
      pl::log::error("AdsManager: no valid banner ad unit ([ads] banner_unit); the banner stays off");
    ads->setSdkKey(s.adSdkKey);
    ads->initialize(bound(pl::Handle<AdsManager>(this), [](AdsManager& m) { m.OnSdkInitialized(); }));
    // Set once initialisation has been requested, not when it has finished; whether an ad can be
    // shown is answered by the availability checks.
    adsOn_ = true;
    ActivateSocial();
  } catch (const std::exception& e) {
    pl::log::error("{}", e.what());
    adsOn_ = false;
  }
}

void AdsManager::ActivateSocial() {
  auto* social = engine().system<pl::sdk::Social>();
  if (!social) return;
  if (social->isInitialized()) {
    social->activate();
    return;
  }
  // Activation has to wait until the initialisation is done, hence the callback. It captures the
  // service and not this manager, so it does not depend on how long the manager lives.
  social->init([social] { social->activate(); });
}

void AdsManager::onApplicationPause(bool paused) {
  // A return to the foreground activates the service again, or initialises it first if that has
  // not happened yet.
  if (!paused) ActivateSocial();
}

void AdsManager::OnSdkInitialized() {
  pl::sdk::AdMediation* ads = sdk();
  if (!ads) return;
  ads->setPrivacy(/*userConsent=*/true, /*ageRestrictedUser=*/false, /*doNotSell=*/false);
  // An empty unit leaves its format out completely: no listener, no load, no banner.
  if (!interstitialAdUnitId.empty()) InitializeInterstitialAds();
  if (!rewardedAdUnitId.empty()) InitializeRewardedAds();
  if (!bannerAdUnitId.empty()) InitializeBannerAds();
}

// --- interstitial --------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
  auto with = [self = pl::Handle<AdsManager>(this)](auto f) { return bound(self, f); };
  pl::sdk::FullScreenAdListener l;
  l.loaded = with([](AdsManager& m, const std::string&) { m.retryAttempt = 0; });
  l.loadFailed = with([](AdsManager& m, const std::string&, int) {
    // A retry that is still waiting is stopped first, so at most one is pending. The counter goes
    // up before the delay is computed: the first failure waits 2 seconds, the second 4, until a
    // successful load sets it back to 0.
    m.stopSequence(m.LoadInterstitialCor);
    m.LoadInterstitialCor = m.startSequence(m.DelayLoadInterstitial(RetryDelay(++m.retryAttempt)));
  });
  l.displayed = with([](AdsManager& m, const std::string&) {
    if (AdsTriggerHandler::instance) AdsTriggerHandler::instance->TurnOffAdsDetials();
    m.ReportStarted(kInterstitial, true);
  });
  l.displayFailed = with([](AdsManager& m, const std::string&, int) {
    // The replacement is requested at once; the back-off applies to failed loads only.
    m.LoadInterstitial();
    m.ReportStarted(kInterstitial, false);
  });
  l.hidden = with([](AdsManager& m, const std::string&) {
    m.LoadInterstitial();
    // Restarting the gap here makes it count from the moment the ad closes, not from when it was
    // allowed.
    RemoteValues::setTime1ForAds();
    // Every closed interstitial is reported as a canceled watch: it carries no reward.
    m.ReportWatched(kInterstitial, false);
  });
  // The listener is registered before the first load, so that the outcome of that load reaches it.
  sdk()->setListener(AdFormat::Interstitial, std::move(l));
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  if (auto* ads = sdk(); ads && !interstitialAdUnitId.empty()) ads->load(AdFormat::Interstitial, interstitialAdUnitId);
}

pl::Sequence AdsManager::DelayLoadInterstitial(double seconds) {
  co_await pl::wait(static_cast<float>(seconds));
  LoadInterstitial();
}

bool AdsManager::IsInterstitialAvailable() const {
  const auto* ads = sdk();
  return ads && !interstitialAdUnitId.empty() && ads->isReady(AdFormat::Interstitial, interstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
  // The availability check also establishes that sdk() is not null, so the pointer needs no second
  // test.
  if (IsInterstitialAvailable()) sdk()->show(AdFormat::Interstitial, interstitialAdUnitId, Placement_);
}

// --- rewarded video ------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
  // The cycle is the interstitial's, but with its own counter and sequence handle, so failures of
  // one format do not lengthen the other's wait or cancel its retry.
  auto with = [self = pl::Handle<AdsManager>(this)](auto f) { return bound(self, f); };
  pl::sdk::FullScreenAdListener l;
  l.loaded = with([](AdsManager& m, const std::string&) { m.retryAttempt1 = 0; });
  l.loadFailed = with([](AdsManager& m, const std::string&, int) {
    m.stopSequence(m.LoadRewardedAdCor);
    m.LoadRewardedAdCor = m.startSequence(m.DelayLoadRewardedAd(RetryDelay(++m.retryAttempt1)));
  });
  l.displayed = with([](AdsManager& m, const std::string&) { m.ReportStarted(kRewarded, true); });
  l.displayFailed = with([](AdsManager& m, const std::string&, int) {
    m.LoadRewardedAd();
    m.ReportStarted(kRewarded, false);
  });
  l.clicked = with([](AdsManager&, const std::string&) {});
  l.rewardReceived = with([](AdsManager& m, const std::string&, const std::string&, int) {
    // Clearing the flag keeps the hidden callback from reporting this video again. Shown,
    // rewarded, closed gives one watch report with true; shown and closed without a reward gives
    // one with false.
    m.canceled = false;
    // Only a flag: the router grants the reward in its next frame, never inside this callback.
    if (AdsTriggerHandler::instance) AdsTriggerHandler::instance->RewardedVideoComplete();
    m.ReportWatched(kRewarded, true);
  });
  l.hidden = with([](AdsManager& m, const std::string&) {
    m.LoadRewardedAd();
    // A rewarded video restarts the interstitial gap too, so that an interstitial does not follow
    // right behind it.
    RemoteValues::setTime1ForAds();
    if (m.canceled) m.ReportWatched(kRewarded, false);
  });
  sdk()->setListener(AdFormat::Rewarded, std::move(l));
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  if (auto* ads = sdk(); ads && !rewardedAdUnitId.empty()) ads->load(AdFormat::Rewarded, rewardedAdUnitId);
}

pl::Sequence AdsManager::DelayLoadRewardedAd(double seconds) {
  co_await pl::wait(static_cast<float>(seconds));
  LoadRewardedAd();
}

bool AdsManager::IsRewardedeAvailable() const {
  const auto* ads = sdk();
  return ads && !rewardedAdUnitId.empty() && ads->isReady(AdFormat::Rewarded, rewardedAdUnitId);
}

void AdsManager::ShowRewardededVideo() {
  if (!IsRewardedeAvailable()) return;
  // Raised again for each video, because a reward paid out by the previous one leaves it false. It
  // must be set before show(), whose callbacks read and clear it.
  canceled = true;
  sdk()->show(AdFormat::Rewarded, rewardedAdUnitId, Placement_);
}

// --- banner --------------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
  sdk()->createBanner(bannerAdUnitId, pl::sdk::BannerPosition::BottomCenter, pl::rgba255(0, 0, 0));
  bannerCreated_ = true;
  if (bannerWanted_) sdk()->showBanner(bannerAdUnitId);
}

void AdsManager::ShowBanner() {
  // The wish is stored even while no banner exists; InitializeBannerAds reads it after creating
  // one. A show followed by a hide before that point therefore leaves the banner hidden.
  bannerWanted_ = true;
  if (bannerCreated_) sdk()->showBanner(bannerAdUnitId);
}

void AdsManager::HideBanner() {
  bannerWanted_ = false;
  if (bannerCreated_) sdk()->hideBanner(bannerAdUnitId);
}

// --- analytics -----------------------------------------------------------------------------

void AdsManager::ReportStarted(int value, bool success) {
  // Without an analytics object the report is dropped. Placement_ is read now, not when the ad was
  // requested.
  if (CustomAnaltyics::instance) CustomAnaltyics::instance->video_ads_started(value, success, Placement_);
}

void AdsManager::ReportWatched(int value, bool success) {
  if (CustomAnaltyics::instance) CustomAnaltyics::instance->video_ads_watch(value, success, Placement_);
}

}  // namespace passline
