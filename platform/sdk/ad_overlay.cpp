/*
 * Draws the local ads as engine UI: everything is built once, hidden, the first time a format is
 * shown, and after that panels are only activated and deactivated. The show calls set the mode and
 * restart the elapsed time; tick adds to that time, and showCountdown derives the figure, the
 * progress bar and the ball's position from it. Presses go from the buttons through a component on
 * the canvas to the callbacks the ad service set. Pressing a button hides nothing by itself: the
 * owner of the callbacks has to call hideFullScreen.
 */
#include "platform/sdk/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_call.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace pl::sdk {
namespace {

constexpr int kUiLayer = 5;
// Anchors are fractions of the parent with y growing downwards, so an element on kBottom needs a
// negative y offset to move up into view.
constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kCentre{0.5f, 0.5f}, kTopLeft{0, 0}, kTopRight{1, 0};

// The house ad's colours.
constexpr Color kNight = rgba255(6, 12, 28);
constexpr Color kPitch = rgba255(38, 132, 58);
constexpr Color kPitchLight = rgba255(62, 162, 76);
constexpr Color kWhite = rgba255(255, 255, 255);
constexpr Color kSoftWhite = rgba255(255, 255, 255, 200);
constexpr Color kInk = rgba255(20, 28, 48);
constexpr Color kTeam = rgba255(52, 136, 230);
constexpr Color kOpponent = rgba255(226, 72, 66);
constexpr Color kGold = rgba255(255, 204, 42);
constexpr Color kOrange = rgba255(255, 158, 36);
constexpr Color kTag = rgba255(255, 255, 255, 70);

// The pass the house ad shows: from the first team-mate to the second, round an opponent.
constexpr Vec2 kPassFrom{-200, 170}, kPassTo{170, -130}, kOpponentAt{70, 80};

// What the overlay's buttons call: a component on its canvas that passes each press on to the
// action the ad service set on the overlay (read when pressed, so it may be set after the build).
class AdOverlayActions final : public Component {
 public:
  // Not owned, and used unchecked by the methods below: build sets it before any button exists,
  // and the AdOverlay must outlive the canvas.
  AdOverlay* overlay = nullptr;

  void Close() { run(overlay->onClose); }
  void Skip() { run(overlay->onSkip); }
  void Click() { run(overlay->onClick); }

  const MethodTable* sceneMethods() const override {
    // One table serves every instance. The action strings given to Builder::button ("Close",
    // "Skip", "Click") must match the methods listed here, so rename both together.
    static const MethodTable table("AdOverlay", {PL_SCENE_METHOD(AdOverlayActions, Close),
                                                 PL_SCENE_METHOD(AdOverlayActions, Skip),
                                                 PL_SCENE_METHOD(AdOverlayActions, Click)});
    return &table;
  }

 private:
  static void run(const std::function<void()>& action) {
    // Calling an empty std::function throws, so a press whose action was not set does nothing.
    if (action) action();
  }
};

// Small builders for the formats' elements, in canvas units of a 1080x1920 reference.
class Builder {
 public:
  explicit Builder(Engine& e) : e_(e) {}

  GameObject& node(GameObject& parent, const char* name, Vec2 at, Vec2 pos, Vec2 size) {
    GameObject& go = e_.createObject(name, &parent.transform());
    go.setLayer(kUiLayer);
    go.addComponent<UiElement>(at, pos, size);
    return go;
  }
  // Covers the whole parent. Also the starting point for areas that are re-anchored or inset
  // later, such as the banner strip and the safe areas.
  GameObject& fill(GameObject& parent, const char* name) {
    GameObject& go = e_.createObject(name, &parent.transform());
    go.setLayer(kUiLayer);
    go.addComponent<UiElement>().stretch();
    return go;
  }
  // A picture; `blocks` makes it take presses, so nothing under it receives them.
  Image& image(GameObject& parent, const char* name, const char* sprite, Color color, Vec2 at, Vec2 pos, Vec2 size,
               bool blocks = false) {
    Image& img = node(parent, name, at, pos, size).addComponent<Image>(sprite, color);
    // Plain pictures let presses through, so the orange PLAY shape on the banner does not swallow
    // a press meant for the card under it.
    img.raycastTarget = blocks;
    return img;
  }
  Text& text(GameObject& parent, const char* name, const char* s, float fontSize, Vec2 at, Vec2 pos, Vec2 size,
             Color color = kWhite, bool bold = true) {
    Text& t = node(parent, name, at, pos, size).addComponent<Text>(s, fontSize);
    t.color = color;
    t.bold = bold;
    return t;
  }
  // A button that calls `action` of the overlay's actions (on the canvas above it).
  GameObject& button(GameObject& parent, const char* name, const char* sprite, const char* label, Color face,
                     Color labelColor, Vec2 at, Vec2 pos, Vec2 size, const char* action) {
    GameObject& go = node(parent, name, at, pos, size);
    go.addComponent<Image>(sprite, face).raycastTarget = true;
    // The lookup is dereferenced unchecked: parent must already hang below a canvas that carries
    // AdOverlayActions.
    go.addComponent<Button>().addCall(*parent.getComponentInParent<AdOverlayActions>(), action);
    // The label scales with the button: a 140-unit-high button gets 63-unit text.
    Text& t = fill(go, "Label").addComponent<Text>(label, size.y * 0.45f);
    t.color = labelColor;
    t.bold = true;
    return go;
  }
  // A full-screen panel that hides the game and takes every press, with the "Ad" mark.
  GameObject& screen(GameObject& canvas, const char* name, Color backdrop) {
    GameObject& panel = fill(canvas, name);
    panel.addComponent<Image>("", backdrop).raycastTarget = true;
    Image& tag = image(panel, "AdTag", "rounded", kTag, kTopLeft, Vec2(100, 90), Vec2(110, 64));
    text(tag.gameObject(), "AdTagText", "Ad", 40, kCentre, Vec2(0), Vec2(110, 64));
    return panel;
  }
  // A little pitch with the pass the game is about: two team-mates, an opponent, a goal, a
  // dotted path and the ball. Returns the ball.
  UiElement& pitch(GameObject& parent, Vec2 pos, Vec2 size) {
    GameObject& field = image(parent, "AdPitch", "rounded", kPitchLight, kCentre, pos, size).gameObject();
    image(field, "AdGoal", "rounded", kWhite, kTop, Vec2(0, 40), Vec2(260, 28));
    // Seven dots at eighths of the way; the two ends are left out because the team-mates stand
    // there.
    for (int i = 1; i <= 7; ++i) {
      const float t = static_cast<float>(i) / 8.0f;
      // A straight line bowed to the left by a sine that is zero at both ends. Halfway, the line
      // is at (-15, 20) and the bow takes off 90, giving (-105, 20). showCountdown moves the ball
      // with the same formula, so change both together or the ball leaves the dots.
      Vec2 p = glm::mix(kPassFrom, kPassTo, t) + Vec2(-90.0f * std::sin(t * 3.14159f), 0);
      image(field, "AdPathDot", "circle", kSoftWhite, kCentre, p, Vec2(22, 22));
    }
    image(field, "AdMate1", "circle", kTeam, kCentre, kPassFrom, Vec2(90, 90));
    image(field, "AdMate2", "circle", kTeam, kCentre, kPassTo, Vec2(90, 90));
    image(field, "AdOpponent", "circle", kOpponent, kCentre, kOpponentAt, Vec2(90, 90));
    // The ball starts beside the first team-mate at (-160, 130). It rests there in the
    // interstitial; in the rewarded video showCountdown moves it.
    return *image(field, "AdBall", "circle", kWhite, kCentre, kPassFrom + Vec2(40, -40), Vec2(40, 40))
                .gameObject()
                .getComponent<UiElement>();
  }

 private:
  Engine& e_;
};

// Skips a null handle, so it may be called before anything is built, and calls setActive only on a
// real change, so tick can repeat it every frame.
void setShown(const Handle<GameObject>& h, bool shown) {
  if (GameObject* g = h.get(); g && g->activeSelf() != shown) g->setActive(shown);
}

}  // namespace

void AdOverlay::build() {
  // All three formats are built together, so one root is enough to tell whether the work is done.
  if (root_) return;
  GameObject& canvas = engine_.createObject("AdOverlay");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<Canvas>().sortOrder = kAdCanvasSortOrder;
  // Must be in place before the build calls below, since each button looks this component up while
  // it is being made.
  canvas.addComponent<AdOverlayActions>().overlay = this;
  engine_.dontDestroyOnLoad(canvas);
  root_ = &canvas;
  // The banner first: the full-screen formats draw over it.
  buildBanner(canvas);
  buildInterstitial(canvas);
  buildRewarded(canvas);
}

void AdOverlay::buildBanner(GameObject& canvas) {
  Builder b(engine_);
  GameObject& strip = b.fill(canvas, "AdBanner");
  UiElement& e = *strip.getComponent<UiElement>();
  // Both anchors lie on the bottom edge, from left to right: the strip spans the canvas width with
  // a size delta of 0 and takes its height from kBannerHeight. With the pivot on the bottom edge,
  // the offset set by placeBanner is the gap under the strip.
  e.setAnchors(Vec2(0, 1), Vec2(1, 1));
  e.setPivot(Vec2(0.5f, 1));
  e.setSizeDelta(Vec2(0, kBannerHeight));
  e.setAnchoredPosition(Vec2(0, 0));
  // The strip takes presses too, so one beside the 800-unit card does not reach the game below.
  strip.addComponent<Image>("", rgba255(0, 0, 0)).raycastTarget = true;
  GameObject& card =
      b.button(strip, "AdBannerCard", "rounded", "", kPitch, kWhite, kCentre, Vec2(0), Vec2(800, 118), "Click");
  b.image(card, "AdBannerBall", "coin", kGold, Vec2(0, 0.5f), Vec2(70, 0), Vec2(74, 74));
  Text& title = b.text(card, "AdBannerTitle", "PASSLINE", 46, Vec2(0, 0.5f), Vec2(170, -18), Vec2(400, 56));
  Text& line = b.text(card, "AdBannerLine", "New levels every day", 32, Vec2(0, 0.5f), Vec2(170, 24), Vec2(400, 44),
                      kSoftWhite, false);
  title.align = line.align = TextAlign::Left;
  b.image(card, "AdBannerPlay", "rounded", kOrange, Vec2(1, 0.5f), Vec2(-70, 0), Vec2(180, 78));
  b.text(card, "AdBannerPlayText", "PLAY", 38, Vec2(1, 0.5f), Vec2(-70, 0), Vec2(180, 78));
  b.text(card, "AdBannerTag", "Ad", 24, kTopRight, Vec2(-22, 16), Vec2(40, 28), kSoftWhite, false);
  strip.setActive(false);
  banner_ = &strip;
}

void AdOverlay::buildInterstitial(GameObject& canvas) {
  Builder b(engine_);
  GameObject& panel = b.screen(canvas, "AdInterstitial", kNight);
  GameObject& card = b.image(panel, "AdCard", "panel", kPitch, kCentre, Vec2(0, 20), Vec2(820, 1300), true).gameObject();
  b.text(card, "AdTitle", "PASSLINE", 130, kTop, Vec2(0, 140), Vec2(780, 160));
  b.text(card, "AdTagline", "Draw the pass. Beat the keeper.", 46, kTop, Vec2(0, 300), Vec2(780, 70), kSoftWhite, false);
  b.pitch(card, Vec2(0, 40), Vec2(700, 540));
  // Five stars centred on the card, at x offsets -140, -70, 0, 70 and 140.
  for (int i = 0; i < 5; ++i)
    b.image(card, "AdStar", "star", kGold, kBottom, Vec2((i - 2) * 70.0f, -270), Vec2(58, 58));
  b.button(card, "AdInstallBtn", "rounded", "PLAY FREE", kOrange, kWhite, kBottom, Vec2(0, -90), Vec2(560, 140),
           "Click");
  // Only this area is inset by placeSafeAreas; the backdrop keeps covering the whole screen, notch
  // included.
  GameObject& corners = b.fill(panel, "AdSafeArea");
  interstitialSafe_ = corners.getComponent<UiElement>();
  interstitialClose_ = &b.button(corners, "AdCloseBtn", "circle", "X", kWhite, kInk, kTopRight, Vec2(-100, 120),
                                 Vec2(100, 100), "Close");
  // Same place and size as the close button, which replaces it once the delay is over; only one of
  // the two is shown at a time.
  GameObject& wait = b.image(corners, "AdCloseWait", "circle", kTag, kTopRight, Vec2(-100, 120), Vec2(100, 100)).gameObject();
  interstitialWaitText_ = &b.text(wait, "AdCloseWaitText", "2", 48, kCentre, Vec2(0), Vec2(100, 100));
  interstitialWait_ = &wait;
  panel.setActive(false);
  interstitial_ = &panel;
}

void AdOverlay::buildRewarded(GameObject& canvas) {
  Builder b(engine_);
  GameObject& panel = b.screen(canvas, "AdRewarded", rgba255(0, 0, 0));
  GameObject& video = b.image(panel, "AdVideo", "rounded", kPitch, kCentre, Vec2(0, -40), Vec2(820, 1100), true).gameObject();
  b.text(video, "AdVideoTitle", "PASSLINE", 96, kTop, Vec2(0, 110), Vec2(780, 120));
  rewardedBall_ = &b.pitch(video, Vec2(0, 60), Vec2(700, 700));
  GameObject& edges = b.fill(panel, "AdSafeArea");
  rewardedSafe_ = edges.getComponent<UiElement>();
  rewardedCountdown_ = &b.text(edges, "AdCountdownText", "", 60, kBottom, Vec2(0, -300), Vec2(820, 90));
  GameObject& bar = b.image(edges, "AdProgressBack", "rounded", kTag, kBottom, Vec2(0, -210), Vec2(760, 26)).gameObject();
  Image& progress = b.image(bar, "AdProgress", "rounded", kGold, kCentre, Vec2(0), Vec2(760, 26));
  // The fill amount set by showCountdown reveals the bar from 0 to 1: after 2.5 of 5 seconds it is
  // 0.5, or 380 of 760 units.
  progress.fillMethod = FillMethod::Horizontal;
  rewardedProgress_ = &progress;
  rewardedSkip_ = &b.button(edges, "AdSkipBtn", "rounded", "SKIP", kTag, kWhite, kTopRight, Vec2(-140, 120),
                            Vec2(200, 90), "Skip");
  // Overlaps the skip button's corner, so the two must never be active together; showRewarded and
  // tick switch them as a pair.
  rewardedClose_ = &b.button(edges, "AdCloseBtn", "circle", "X", kWhite, kInk, kTopRight, Vec2(-100, 120),
                             Vec2(100, 100), "Close");
  panel.setActive(false);
  rewarded_ = &panel;
}

void AdOverlay::showInterstitial() {
  build();
  // Clears whichever full-screen format was up, so a show call can replace another without both
  // panels being active.
  hideFullScreen();
  mode_ = Mode::Interstitial;
  elapsed_ = 0;
  shownSecond_ = -1;
  setShown(interstitialClose_, false);
  setShown(interstitialWait_, true);
  setShown(interstitial_, true);
  showCountdown();
}

void AdOverlay::showRewarded() {
  build();
  hideFullScreen();
  mode_ = Mode::Rewarded;
  elapsed_ = 0;
  // No real figure is negative, so -1 makes the showCountdown call below write "Reward in 5" at
  // once instead of leaving the previous clip's text until the next second.
  shownSecond_ = -1;
  // Arms the reward again; tick grants it once per showing.
  rewardEarned_ = false;
  setShown(rewardedClose_, false);
  setShown(rewardedSkip_, true);
  setShown(rewarded_, true);
  showCountdown();
}

// Leaves the banner alone and calls no callback. With the mode at None, tick stops counting, so a
// rewarded clip hidden early never earns its reward.
void AdOverlay::hideFullScreen() {
  mode_ = Mode::None;
  setShown(interstitial_, false);
  setShown(rewarded_, false);
}

void AdOverlay::setBannerShown(bool shown) {
  // Hiding a banner that was never shown builds nothing.
  if (shown) build();
  setShown(banner_, shown);
  // Placed at once, so the strip does not wait for the next tick to clear the bottom inset.
  placeBanner();
}

bool AdOverlay::bannerShown() const {
  const GameObject* g = banner_.get();
  return g && g->activeSelf();
}

void AdOverlay::placeBanner() {
  GameObject* strip = banner_.get();
  GameObject* root = root_.get();
  if (!strip || !root || !strip->activeSelf()) return;
  const float scale = root->getComponent<Canvas>()->scaleFactor();
  // Dividing by the scale turns the inset into canvas units: 90 at a scale of 1.5 lifts the strip
  // by 60. Without a usable scale the strip stays on the edge.
  const float lift = scale > 0 ? engine_.screenInsets().bottom / scale : 0;
  UiElement& e = *strip->getComponent<UiElement>();
  if (e.anchoredPosition().y != -lift) e.setAnchoredPosition(Vec2(0, -lift));
}

// The full-screen formats' buttons and countdown keep clear of a notch, rounded corners and
// the home bar: they sit in an area inset by the screen's insets, in canvas units.
void AdOverlay::placeSafeAreas() {
  GameObject* root = root_.get();
  if (!root) return;
  const float scale = root->getComponent<Canvas>()->scaleFactor();
  if (scale <= 0) return;
  const ScreenInsets& in = engine_.screenInsets();
  // Refits only after a change of insets or scale. placedScale_ starts at 0, which no scale
  // reaching this line can equal, so the first fit always happens.
  if (in == placedInsets_ && scale == placedScale_) return;
  placedInsets_ = in;
  placedScale_ = scale;
  for (UiElement* area : {interstitialSafe_.get(), rewardedSafe_.get()})
    if (area) area->stretch(in.left / scale, in.top / scale, in.right / scale, in.bottom / scale);
}

void AdOverlay::tick(double seconds) {
  placeBanner();  // above a phone's home bar, wherever it is on this screen
  if (mode_ != Mode::None) placeSafeAreas();
  if (mode_ == Mode::None) return;
  elapsed_ += seconds;
  // Runs before the reward check: on the last tick the bar fills and the ball arrives while
  // rewardEarned_ is still false, after which that branch is closed.
  showCountdown();
  // Stays true on later ticks; setShown makes the repeats harmless.
  if (mode_ == Mode::Interstitial && elapsed_ >= kInterstitialCloseDelay) {
    setShown(interstitialWait_, false);
    setShown(interstitialClose_, true);
  }
  if (mode_ == Mode::Rewarded && !rewardEarned_ && elapsed_ >= kRewardedVideoSeconds) {
    rewardEarned_ = true;
    setShown(rewardedSkip_, false);
    setShown(rewardedClose_, true);
    // Stays on screen until the next showRewarded, because showCountdown writes no text while
    // rewardEarned_ is set.
    if (Text* t = rewardedCountdown_.get()) t->setText("Reward earned!");
    // Called last, once state and buttons are settled, so a handler may hide the ad or show
    // another without its changes being overwritten here.
    if (onRewardEarned) onRewardEarned();
  }
}

void AdOverlay::showCountdown() {
  const double total = mode_ == Mode::Rewarded ? kRewardedVideoSeconds : kInterstitialCloseDelay;
  // A long frame can step past the end; the clamp keeps the figure at 0 instead of going negative.
  const double left = std::max(0.0, total - elapsed_);
  if (mode_ == Mode::Rewarded && !rewardEarned_) {
    const double t = std::min(1.0, elapsed_ / kRewardedVideoSeconds);
    if (Image* bar = rewardedProgress_.get()) bar->setFillAmount(static_cast<float>(t));
    // The ball runs the pass of the little pitch while the clip plays.
    if (UiElement* ball = rewardedBall_.get()) {
      const float f = static_cast<float>(t);
      ball->setAnchoredPosition(glm::mix(kPassFrom, kPassTo, f) + Vec2(-90.0f * std::sin(f * 3.14159f), 0));
    }
  }
  // Rounded up, so the figure reaches 0 only when the time is over: 1.3 seconds into the rewarded
  // video 3.7 are left and it reads 4.
  const int second = static_cast<int>(std::ceil(left));
  if (second == shownSecond_ || rewardEarned_) return;
  shownSecond_ = second;
  countdownText_ = mode_ == Mode::Rewarded ? "Reward in " : "";
  countdownText_ += std::to_string(second);
  if (mode_ == Mode::Rewarded) {
    if (Text* t = rewardedCountdown_.get()) t->setText(countdownText_);
  } else if (Text* t = interstitialWaitText_.get()) {
    t->setText(countdownText_);
  }
}

}  // namespace pl::sdk
