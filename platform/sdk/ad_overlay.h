#pragma once
// The local ad service's formats on screen, drawn as engine UI over the game on a canvas of
// its own that survives scene loads:
//   - the interstitial, a full-screen house ad for Passline whose close button (AdCloseBtn)
//     appears after kInterstitialCloseDelay seconds;
//   - the rewarded video, a full-screen clip with a countdown of kRewardedVideoSeconds and a
//     skip button (AdSkipBtn); when the countdown ends the reward is earned and the close
//     button (AdCloseBtn) appears in place of the skip button;
//   - the banner, a black strip across the bottom kBannerHeight canvas units high, above the
//     screen's bottom inset (a phone's home bar); the game's own screens keep that band free
//     of controls.
// Timings count unscaled seconds, so they run while the game behind is held.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace pl {
class Button;
class Image;
class Text;
class UiElement;
}  // namespace pl

namespace pl::sdk {

inline constexpr double kInterstitialCloseDelay = 2.0;
inline constexpr double kRewardedVideoSeconds = 5.0;
inline constexpr float kBannerHeight = 150.0f;  // reference canvas units (1080x1920)
inline constexpr int kAdCanvasSortOrder = 10000;  // over every canvas of the game

class AdOverlay {
 public:
  // What the player did; set by the ad service.
  std::function<void()> onClose;         // AdCloseBtn
  std::function<void()> onSkip;          // AdSkipBtn
  std::function<void()> onRewardEarned;  // the countdown ran out
  std::function<void()> onClick;         // the ad itself was pressed (its call to action)

  explicit AdOverlay(Engine& engine) : engine_(engine) {}

  void showInterstitial();
  void showRewarded();
  void hideFullScreen();
  bool fullScreenShown() const { return mode_ != Mode::None; }
  void setBannerShown(bool shown);
  bool bannerShown() const;

  // Advances the close delay or the countdown; the ad service calls it every frame.
  void tick(double unscaledSeconds);

  GameObject* root() const { return root_.get(); }  // null until the first format is shown

 private:
  enum class Mode { None, Interstitial, Rewarded };
  void build();
  void buildBanner(GameObject& canvas);
  void buildInterstitial(GameObject& canvas);
  void buildRewarded(GameObject& canvas);
  void showCountdown();
  void placeBanner();
  void placeSafeAreas();

  Engine& engine_;
  Mode mode_ = Mode::None;
  double elapsed_ = 0;
  int shownSecond_ = -1;  // the countdown figure on screen, so the text changes once a second
  bool rewardEarned_ = false;

  Handle<GameObject> root_;
  Handle<GameObject> banner_;
  Handle<GameObject> interstitial_, interstitialClose_, interstitialWait_;
  Handle<Text> interstitialWaitText_;
  Handle<GameObject> rewarded_, rewardedSkip_, rewardedClose_;
  Handle<Text> rewardedCountdown_;
  Handle<Image> rewardedProgress_;
  Handle<UiElement> rewardedBall_;
  Handle<UiElement> interstitialSafe_, rewardedSafe_;
  ScreenInsets placedInsets_;
  float placedScale_ = 0;  // what the safe areas were last fitted to
  std::string countdownText_;
};

}  // namespace pl::sdk
