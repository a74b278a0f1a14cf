/*
 * Drives the ad mediation service from start-up to the close of each ad. Start reads the key and
 * unit ids from the settings and asks the SDK to initialise; the SDK's callback then installs the
 * listeners, makes the first loads and creates the banner. From there the listeners keep each
 * full-screen format stocked, loading again after a close or a failed display at once and after a
 * failed load with a delay. Callers set the shared Placement_ before showing an ad, and the
 * reports read it when a notification arrives.
 */
#include "ads_analytics/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ads_analytics/ads_errors.h"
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

// The count is clamped to 0 to 6 before it becomes a power of two, so 3 failures give 8 seconds
// and 9 failures give 64. The load listener raises the count before calling this, which makes the
// first retry wait 2 seconds, not 1.
double AdsManager::RetryDelay(int32_t failures) { return std::pow(2.0, std::min(6, std::max(0, failures))); }

void AdsManager::awake() {
  services().provide(*this);
  services().provide<AdRequests>(*this);
  // A new run: the retry flag of a level left half-way is cleared, and the pacing starts over.
  if (auto* store = engine().system<pl::Store>()) store->setInt(GameConstraints::RetryStatus, 0);
  // The pacing values are static and thread-local, so they outlive any one manager; without this
  // reset a new run on the same thread would inherit the gap of the previous one.
  RemoteValues::resetForNewRun();
  engine().dontDestroyOnLoad(gameObject());
}

void AdsManager::onDestroy() {
  services().withdraw(*this);
  services().withdraw<AdRequests>(*this);
}

void AdsManager::start() { AdsInitialization(); }

void AdsManager::AdsInitialization() {
  // The missing service, settings or key is thrown as an exception so that all three end in the
  // one handler below, with a single log entry and adsOn_ false. A missing ad unit is only logged,
  // because the other formats can still run.
  try {
    pl::sdk::AdMediation* ads = sdk();
    const pl::AppServices* app = engine().system<pl::AppServices>();
    if (!ads) throw std::runtime_error("AdsManager: this build has no ad service; ads stay off");
    if (!app) throw std::runtime_error("AdsManager: no settings; ads stay off");
    const pl::Settings& s = app->settings();
    // The settings refuse malformed values and leave them unset, so an empty one here is a
    // deployment without that value. Values themselves are never logged.
    if (s.adSdkKey.empty()) throw std::runtime_error("AdsManager: no valid SDK key ([ads] sdk_key); ads stay off");
    interstitial.unitId = s.interstitialAdUnit;
    rewarded.unitId = s.rewardedAdUnit;
    banner.unitId = s.bannerAdUnit;
    for (const FullScreenAd* ad : {&interstitial, &rewarded})
      if (ad->unitId.empty())
        pl::log::error(err::AdUnitMissing, "AdsManager: no valid {} ad unit ([ads] {}); {} stay off", pl::sdk::adFormatName(ad->format),
                       ad->setting, ad->what);
    if (banner.unitId.empty())
      pl::log::error(err::AdUnitMissing, "AdsManager: no valid banner ad unit ([ads] banner_unit); the banner stays off");
    ads->setSdkKey(s.adSdkKey);
    // Nothing is loaded here: listeners, loads and the banner wait for this callback. adsOn_
    // therefore means that initialisation was requested, not that an ad can be shown yet.
    ads->initialize(bound(pl::Handle<AdsManager>(this), [](AdsManager& m) { m.OnSdkInitialized(); }));
    adsOn_ = true;
    ActivateSocial();
  } catch (const std::exception& e) {
    pl::log::error(err::AdsOff, "{}", e.what());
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
  // Activation has to follow initialisation, so when the service is not ready it is left to the
  // completion callback.
  social->init([social] { social->activate(); });
}

void AdsManager::onApplicationPause(bool paused) {
  if (!paused) ActivateSocial();
}

void AdsManager::OnSdkInitialized() {
  pl::sdk::AdMediation* ads = sdk();
  if (!ads) return;
  ads->setPrivacy(/*userConsent=*/true, /*ageRestrictedUser=*/false, /*doNotSell=*/false);
  auto with = [self = pl::Handle<AdsManager>(this)](auto f) { return bound(self, f); };
  if (!interstitial.unitId.empty()) {
    pl::sdk::FullScreenAdListener l;
    l.displayed = with([](AdsManager&, const std::string&) {
      if (pl::service<AdsTriggerHandler>()) pl::service<AdsTriggerHandler>()->TurnOffAdsDetials();
    });
    // Every closed interstitial is reported as a canceled watch: it carries no reward.
    l.hidden = with([](AdsManager& m, const std::string&) { m.ReportWatched(m.interstitial.reportType, false); });
    InitializeFullScreenAds(&AdsManager::interstitial, std::move(l));
  }
  if (!rewarded.unitId.empty()) {
    pl::sdk::FullScreenAdListener l;
    l.clicked = with([](AdsManager&, const std::string&) {});
    // The reward clears canceled before the video closes, and the hidden handler below reads that
    // flag to tell a paid-out video from one closed early. A paid video is thus reported as
    // watched here and not again as canceled on close.
    l.rewardReceived = with([](AdsManager& m, const std::string&, const std::string&, int) {
      m.canceled = false;
      // Only a flag: the router grants the reward in its next frame, never inside this callback.
      if (pl::service<AdsTriggerHandler>()) pl::service<AdsTriggerHandler>()->RewardedVideoComplete();
      m.ReportWatched(m.rewarded.reportType, true);
    });
    l.hidden = with([](AdsManager& m, const std::string&) {
      if (m.canceled) m.ReportWatched(m.rewarded.reportType, false);
    });
    InitializeFullScreenAds(&AdsManager::rewarded, std::move(l));
  }
  if (!banner.unitId.empty()) InitializeBannerAds();
}

// --- full-screen formats -------------------------------------------------------------------

void AdsManager::InitializeFullScreenAds(Format format, pl::sdk::FullScreenAdListener extra) {
  auto with = [self = pl::Handle<AdsManager>(this)](auto f) { return bound(self, f); };
  pl::sdk::FullScreenAdListener l = std::move(extra);
  l.loaded = with([format](AdsManager& m, const std::string&) { (m.*format).retryAttempt = 0; });
  l.loadFailed = with([format](AdsManager& m, const std::string&, int) {
    FullScreenAd& ad = m.*format;
    // Stopping the previous sequence first leaves at most one delayed load pending per format,
    // even if failures arrive close together.
    m.stopSequence(ad.loadSequence);
    ad.loadSequence = m.startSequence(m.DelayLoad(format, RetryDelay(++ad.retryAttempt)));
  });
  // The capture moves the old handler out before the new one is assigned, so then holds the
  // format's own handler and not this wrapper.
  l.displayed = with([format, then = std::move(l.displayed)](AdsManager& m, const std::string& unit) {
    if (then) then(unit);
    m.ReportStarted((m.*format).reportType, true);
  });
  l.displayFailed = with([format](AdsManager& m, const std::string&, int) {
    m.Load(m.*format);
    m.ReportStarted((m.*format).reportType, false);
  });
  // The pacing gap restarts when the ad closes, so time spent watching does not count towards it.
  // The next load is requested before the format's own handler runs.
  l.hidden = with([format, then = std::move(l.hidden)](AdsManager& m, const std::string& unit) {
    m.Load(m.*format);
    RemoteValues::setTime1ForAds();
    if (then) then(unit);
  });
  const FullScreenAd& ad = this->*format;
  // The listener is set before the first load so that the load's answer finds its handlers in
  // place.
  sdk()->setListener(ad.format, std::move(l));
  Load(ad);
}

void AdsManager::Load(const FullScreenAd& ad) {
  if (auto* ads = sdk(); ads && !ad.unitId.empty()) ads->load(ad.format, ad.unitId);
}

pl::Sequence AdsManager::DelayLoad(Format format, double seconds) {
  co_await pl::wait(static_cast<float>(seconds));
  Load(this->*format);
}

bool AdsManager::IsAvailable(const FullScreenAd& ad) const {
  const auto* ads = sdk();
  return ads && !ad.unitId.empty() && ads->isReady(ad.format, ad.unitId);
}

bool AdsManager::IsInterstitialAvailable() const { return IsAvailable(interstitial); }

void AdsManager::ShowInterstitial() {
  // The availability check has already found the service, so sdk() is not tested again before
  // show.
  if (IsInterstitialAvailable()) sdk()->show(interstitial.format, interstitial.unitId, Placement_);
}

bool AdsManager::IsRewardedeAvailable() const { return IsAvailable(rewarded); }

void AdsManager::ShowRewardededVideo() {
  if (!IsRewardedeAvailable()) return;
  // Set before show, so that notifications of this video start from the unpaid state and not from
  // what the last video left behind.
  canceled = true;
  sdk()->show(rewarded.format, rewarded.unitId, Placement_);
}

// --- banner --------------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
  sdk()->createBanner(banner.unitId, pl::sdk::BannerPosition::BottomCenter, pl::rgba255(0, 0, 0));
  banner.created = true;
  // A ShowBanner call made before the banner existed only recorded the wish, which is honoured
  // here. HideBanner clears the wish, so a banner asked for and then hidden during start-up stays
  // hidden.
  if (banner.wanted) sdk()->showBanner(banner.unitId);
}

void AdsManager::ShowBanner() {
  banner.wanted = true;
  if (banner.created) sdk()->showBanner(banner.unitId);
}

void AdsManager::HideBanner() {
  banner.wanted = false;
  if (banner.created) sdk()->hideBanner(banner.unitId);
}

// --- analytics -----------------------------------------------------------------------------

void AdsManager::ReportStarted(int value, bool success) {
  if (service<CustomAnaltyics>()) service<CustomAnaltyics>()->video_ads_started(value, success, Placement_);
}

void AdsManager::ReportWatched(int value, bool success) {
  if (service<CustomAnaltyics>()) service<CustomAnaltyics>()->video_ads_watch(value, success, Placement_);
}

}  // namespace passline
