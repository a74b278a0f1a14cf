#pragma once
// What the game asks of an ad-mediation SDK: initialisation with the SDK key, the privacy
// flags, interstitial and rewarded-video units that load and show, and a banner. Our own
// local service implements it (local_ad_service.h); a vendor's SDK would be wrapped behind
// the same calls. Every notification is delivered on the main loop, never inside the call
// that caused it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/color.h"

namespace pl::sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* adFormatName(AdFormat f);  // "interstitial", "rewarded", "banner"

// Error codes passed with failed loads and displays, as mediation SDKs number them.
namespace ad_error {
inline constexpr int kUnspecified = -1;
inline constexpr int kNoFill = 204;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kNotInitialized = -5201;
inline constexpr int kNotReady = -24;
inline constexpr int kAlreadyShowing = -23;
}  // namespace ad_error

// The notifications of one full-screen format. Unset handlers are skipped.
struct FullScreenAdListener {
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, int errorCode)> loadFailed;
  std::function<void(const std::string& unit)> displayed;
  std::function<void(const std::string& unit, int errorCode)> displayFailed;
  std::function<void(const std::string& unit)> clicked;
  std::function<void(const std::string& unit)> hidden;
  // Rewarded videos only: the reward's label and amount, as the ad unit is configured.
  std::function<void(const std::string& unit, const std::string& label, int amount)> rewardReceived;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void setSdkKey(std::string_view key) = 0;
  // Starts initialisation; onInitialized follows on the main loop once it completes (never,
  // when the key is refused: the service then logs why and stays off).
  virtual void initialize(std::function<void()> onInitialized) = 0;
  virtual bool isInitialized() const = 0;
  virtual void setPrivacy(bool userConsent, bool ageRestrictedUser, bool doNotSell) = 0;

  // Interstitial and rewarded video.
  virtual void setListener(AdFormat format, FullScreenAdListener listener) = 0;
  virtual void load(AdFormat format, std::string_view unit) = 0;
  virtual bool isReady(AdFormat format, std::string_view unit) const = 0;
  virtual void show(AdFormat format, std::string_view unit, std::string_view placement) = 0;

  // The banner: created hidden, then shown and hidden on request.
  virtual void createBanner(std::string_view unit, BannerPosition position, Color background) = 0;
  virtual void showBanner(std::string_view unit) = 0;
  virtual void hideBanner(std::string_view unit) = 0;
};

}  // namespace pl::sdk
