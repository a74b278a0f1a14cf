#pragma once
// Our local ad-mediation service. There is no ad network here: loads succeed, find no fill or
// fail after a latency, as the settings say and the script's `ads fill|nofill|fail|latency`
// change at run time; a load also fails while the network is unreachable. Shown formats
// appear on screen (ad_overlay.h) and a full-screen one holds the game behind it until the
// player closes it. Every call and every notification is recorded, in order, for the state
// dump and tests; the SDK key and ad units are never recorded or logged.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/sdk/main_loop_queue.h"

namespace pl {
class AppServices;
}

namespace pl::sdk {

enum class AdFill { Fill, NoFill, Fail };
const char* adFillName(AdFill f);  // "fill", "nofill", "fail"

// One call or notification, as the dump lists it.
struct AdRecord {
  uint64_t frame = 0;
  double time = 0;           // unscaled seconds
  bool notification = false;  // else a call of the game
  std::string name;           // "load", "show", "loaded", "hidden", ...
  std::string format;         // "interstitial", "rewarded", "banner", or "" for the SDK itself
  std::string placement;      // of the show it belongs to; "" for loads and the SDK's own calls
  std::string detail;         // an error code, a reward, a refusal's reason
};

class LocalAdService : public EngineSystem, public AdMediation {
 public:
  static constexpr size_t kRecordsKept = 2000;  // the oldest go first beyond this
  static constexpr double kBannerRefreshSeconds = 30;  // a banner that failed to load tries again

  LocalAdService(Engine& engine, MainLoopQueue& queue, const AppServices* app, AdFill fill, double latencySeconds);
  ~LocalAdService() override;

  // --- what the script and the settings change ---------------------------------------
  void setFill(AdFill fill);  // every format; clears the per-format fills
  AdFill fill() const { return fill_; }
  void setFill(AdFormat format, AdFill fill);  // one format only, until the next setFill(fill)
  void setLatency(double seconds);  // negative or unusable values are refused
  double latency() const { return latency_; }

  // --- AdMediation ---------------------------------------------------------------------
  void setSdkKey(std::string_view key) override;
  void initialize(std::function<void()> onInitialized) override;
  bool isInitialized() const override { return initialized_; }
  void setPrivacy(bool userConsent, bool ageRestrictedUser, bool doNotSell) override;
  void setListener(AdFormat format, FullScreenAdListener listener) override;
  void load(AdFormat format, std::string_view unit) override;
  bool isReady(AdFormat format, std::string_view unit) const override;
  void show(AdFormat format, std::string_view unit, std::string_view placement) override;
  void createBanner(std::string_view unit, BannerPosition position, Color background) override;
  void showBanner(std::string_view unit) override;
  void hideBanner(std::string_view unit) override;

  // --- what tests and the dump read ------------------------------------------------------
  const std::deque<AdRecord>& records() const { return records_; }
  size_t recordsDropped() const { return dropped_; }
  bool fullScreenShown() const { return showing_ != nullptr; }
  bool bannerShown() const { return overlay_.bannerShown(); }
  AdOverlay& overlay() { return overlay_; }
  // The player's presses, as the overlay's buttons make them.
  void pressClose();
  void pressSkip();

  void afterUpdate(float dt) override;  // advances the shown ad's timers (unscaled time)

  static bool validSdkKey(std::string_view key);  // 86 letters, digits, '-' or '_'
  static bool validAdUnit(std::string_view unit);  // 16 lowercase hexadecimal digits

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    State state = State::Idle;
    std::string placement;  // of the current show
    bool rewardGiven = false;
    bool bannerWanted = false;
    uint64_t loadTicket = 0;  // a load answered after the unit moved on is dropped
  };

  Unit& unit(AdFormat format, std::string_view id);
  const Unit* findUnit(AdFormat format, std::string_view id) const;
  const FullScreenAdListener& listener(AdFormat f) const;
  void startLoad(Unit& u);
  void finishLoad(AdFormat format, std::string id, uint64_t ticket);
  void closeShown(bool skipped);
  void earnReward();
  void updateBanner(const Unit& u);
  void record(bool notification, std::string_view name, std::string_view format, std::string_view placement,
              std::string detail = {});
  void recordSdk(std::string_view name, std::string detail = {});
  // Posts a notification for the game: recorded when it is delivered, so the dump shows the
  // order the game saw.
  void notify(std::string_view name, AdFormat format, std::string placement, std::string detail,
              std::function<void(const FullScreenAdListener&)> deliver);

  Engine& engine_;
  MainLoopQueue& queue_;
  const AppServices* app_;
  AdFill fill_;
  std::optional<AdFill> formatFill_[3];
  double latency_;
  bool keyValid_ = false, keySet_ = false;
  bool initializing_ = false, initialized_ = false;
  FullScreenAdListener interstitialListener_, rewardedListener_;
  std::vector<std::unique_ptr<Unit>> units_;
  Unit* showing_ = nullptr;
  uint64_t nextTicket_ = 1;
  AdOverlay overlay_;
  std::deque<AdRecord> records_;
  size_t dropped_ = 0;
};

}  // namespace pl::sdk
