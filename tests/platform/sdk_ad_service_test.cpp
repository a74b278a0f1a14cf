// The local ad service: loads answered on the main loop after the latency as the fill says,
// the formats on screen holding the game behind them, the countdown and close delays, the
// banner, the record of calls and notifications, the wall clock of the pacing, and the
// deployment settings of the ads.
#include <gtest/gtest.h>

#include <optional>

#include "apps/automation/host.h"
#include "tests/platform/click_counter.h"
#include "platform/app/app_services.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/local_ad_service.h"
#include "platform/sdk/wall_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "services_test_support.h"

namespace {

using namespace pl::sdk;
// Tests step the engine by hand in frames of this length, so 0.5 s of ad latency is 30 frames and
// no test waits on real time.
constexpr float kFrame = 1.0f / 60.0f;
// The key is built to the 86 letters that the settings check asks for, so services started with it
// come on.
const std::string kKey(86, 'K');
const std::string kUnit = "00000000000000c1";

// Counts its own updates, so a test can tell whether behaviours ran during a stretch of frames.
struct Counter : pl::Behaviour {
  int updates = 0;
  void update() override { ++updates; }
};

// What the game's listener saw, in order.
struct Heard {
  std::vector<std::string> lines;
  // The callbacks capture this object's address, so it has to stay in place for as long as the
  // service may call them. Unit ids and reward details are dropped; order and error codes are what
  // the tests compare.
  FullScreenAdListener listener() {
    FullScreenAdListener l;
    l.loaded = [this](const std::string&) { lines.push_back("loaded"); };
    l.loadFailed = [this](const std::string&, int code) { lines.push_back("load failed " + std::to_string(code)); };
    l.displayed = [this](const std::string&) { lines.push_back("displayed"); };
    l.displayFailed = [this](const std::string&, int code) { lines.push_back("display failed " + std::to_string(code)); };
    l.hidden = [this](const std::string&) { lines.push_back("hidden"); };
    l.rewardReceived = [this](const std::string&, const std::string&, int) { lines.push_back("reward"); };
    return l;
  }
};

// The engine is declared first because `ads` is bound to a system inside it, and members are
// initialised in declaration order. Each test gets a fresh fixture, so a fill, network state or
// loaded ad set in one test does not reach the next.
struct AdServiceFixture : ::testing::Test {
  std::unique_ptr<pl::Engine> engine = [] {
    pl::log::setConsole(false);
    pl::EngineOptions o;
    o.settings.writeEventFiles = false;
    o.settings.adLatency = 0.5;
    return pl::createEngine(o);
  }();
  LocalAdService& ads = *engine->system<LocalAdService>();
  Heard heard;

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(kFrame);
  }
  // Rounds to the nearest whole frame: 0.48 s is 28.8 and runs 29 frames, 2.1 s runs 126.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // Returns void because the ASSERT macros leave the function they stand in. The listeners are set
  // last, and both formats write to the same list, so the order of notifications across formats
  // can be checked too.
  void initialize() {
    bool done = false;
    ads.setSdkKey(kKey);
    ads.initialize([&] { done = true; });
    seconds(0.5);
    ASSERT_TRUE(done);
    ads.setListener(AdFormat::Interstitial, heard.listener());
    ads.setListener(AdFormat::Rewarded, heard.listener());
  }
  // Waits out the latency, then clears the list, so that the expectations which follow start at
  // the show and need not name the "loaded" line.
  void loadReady(AdFormat f) {
    ads.load(f, kUnit);
    seconds(0.5);
    ASSERT_TRUE(ads.isReady(f, kUnit));
    heard.lines.clear();
  }
  bool shown(const char* name) { return engine->find(name) != nullptr; }
  // Clicks through the UI system and not through the service's own pressSkip or pressClose, so the
  // button must exist and be wired to the ad.
  void press(const char* name) {
    pl::GameObject* g = engine->find(name);
    ASSERT_NE(g, nullptr) << name << " is not on screen";
    ASSERT_TRUE(engine->system<pl::UiSystem>()->click(*g));
  }
};

TEST_F(AdServiceFixture, LoadsAreAnsweredOnTheMainLoopAfterTheLatencyAsTheFillSays) {
  struct Case {
    AdFill fill;
    bool online;
    const char* answer;
  };
  // The last case has a fill that would succeed but no network, which shows that being offline
  // decides the answer before the fill does.
  const Case cases[] = {
      {AdFill::Fill, true, "loaded"},
      {AdFill::NoFill, true, "load failed 204"},
      {AdFill::Fail, true, "load failed -1"},
      {AdFill::Fill, false, "load failed -1009"},
  };
  initialize();
  auto& app = *engine->system<pl::AppServices>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(adFillName(c.fill)) + (c.online ? "" : ", offline"));
    heard.lines.clear();
    ads.setFill(c.fill);
    app.setNetworkReachable(c.online);
    ads.load(AdFormat::Rewarded, kUnit);
    EXPECT_TRUE(heard.lines.empty()) << "never inside the call";
    // This runs 29 frames, about 0.483 s and one short of the latency; the two frames after it
    // carry the clock past 0.5 s.
    seconds(0.48);
    EXPECT_TRUE(heard.lines.empty()) << "not before the latency";
    frames(2);
    EXPECT_EQ(heard.lines, std::vector<std::string>{c.answer});
    EXPECT_EQ(ads.isReady(AdFormat::Rewarded, kUnit), c.fill == AdFill::Fill && c.online);
    // Only the first case gets here. An ad left ready would also break the next case, which
    // expects isReady to be false after a load without fill. The two frames let the show's
    // notifications arrive before the list is cleared.
    if (ads.isReady(AdFormat::Rewarded, kUnit)) {  // use it up, so the next case loads again
      ads.show(AdFormat::Rewarded, kUnit, "p");
      ads.pressSkip();
      frames(2);
    }
  }
}

TEST_F(AdServiceFixture, WithABadKeyTheServiceStaysOffAndEveryRequestFails) {
  pl::log::clearLines();
  // 21 characters instead of 86. The recognisable start is what the log and the records are
  // searched for below.
  const std::string badKey = "SECRETVALUE" + std::string(10, 'x');
  ads.setSdkKey(badKey);
  bool done = false;
  ads.initialize([&] { done = true; });
  // Four times the latency, so a callback that was merely late would have come by now.
  seconds(2);
  EXPECT_FALSE(done);
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_TRUE(pl::log::contains("SDK key"));
  EXPECT_FALSE(pl::log::contains("SECRETVALUE")) << "the key is never logged";
  for (const AdRecord& r : ads.records()) EXPECT_EQ(r.detail.find("SECRET"), std::string::npos);

  // The listener is set by hand, since the fixture's initialize() asserts that start-up succeeds.
  // Both refusals arrive within one frame, without the usual latency, and in the order of the
  // calls.
  ads.setListener(AdFormat::Interstitial, heard.listener());
  ads.load(AdFormat::Interstitial, kUnit);
  ads.show(AdFormat::Interstitial, kUnit, "ad_on_retry");
  frames(1);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"load failed -5201", "display failed -5201"}));
  EXPECT_FALSE(ads.fullScreenShown());
  EXPECT_FALSE(engine->gameHeld());
}

TEST_F(AdServiceFixture, AShowThatCannotBeServedFailsToDisplay) {
  initialize();
  loadReady(AdFormat::Rewarded);
  // Three shows are made before a single frame, so their answers queue up and must come out in
  // call order: -24 for the ad that was not loaded, then the successful show, then -23 for the
  // repeat.
  ads.show(AdFormat::Interstitial, kUnit, "p");  // nothing loaded
  ads.show(AdFormat::Rewarded, kUnit, "p");
  ads.show(AdFormat::Rewarded, kUnit, "p");  // already on screen
  frames(1);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"display failed -24", "displayed", "display failed -23"}));
}

TEST_F(AdServiceFixture, AnInterstitialHoldsTheGameUntilItsCloseButtonIsPressed) {
  initialize();
  loadReady(AdFormat::Interstitial);
  Counter& counter = engine->createObject("Game").addComponent<Counter>();
  // A game button under the ad, and a scene to load behind it.
  pl::GameObject& canvas = engine->createObject("Canvas");
  canvas.addComponent<pl::Canvas>();
  pl::GameObject& retry = engine->createObject("RetryBtn", &canvas.transform());
  retry.addComponent<pl::UiElement>(pl::Vec2(0.5f), pl::Vec2(0), pl::Vec2(400, 200));
  retry.addComponent<pl::Image>();
  int retries = 0;
  pl::countClicks(retry.addComponent<pl::Button>(), retries);
  bool built = false;
  engine->system<pl::SceneManager>()->registerScene("Next", [&](pl::Engine&) { built = true; });
  frames(1);

  ads.show(AdFormat::Interstitial, kUnit, "ad_on_nextlevel_button");
  // The hold starts inside show(), a frame before the listener hears "displayed". The counter and
  // the clock are read after it, so any later change in them would mean the game ran behind the
  // ad.
  EXPECT_TRUE(engine->gameHeld());
  const int updates = counter.updates;
  const double gameTime = engine->time().time;
  frames(1);
  EXPECT_EQ(heard.lines, std::vector<std::string>{"displayed"});
  EXPECT_TRUE(shown("AdInterstitial"));
  EXPECT_FALSE(shown("AdCloseBtn")) << "not closable in the first 2 s";
  EXPECT_TRUE(shown("AdCloseWait"));

  // A finger on the game's button presses the ad, and a script's click is refused.
  engine->input().pointerDown(pl::Vec2(270, 480));
  // Down and up are given a frame each, so the input system sees a full press and not two changes
  // within one frame.
  frames(1);
  engine->input().pointerUp(pl::Vec2(270, 480));
  frames(1);
  pl::automation::EngineHost host(*engine);
  pl::automation::HostResult clicked = host.click("RetryBtn");
  EXPECT_FALSE(clicked.isOk());
  EXPECT_NE(clicked.message.find("behind a full-screen ad"), std::string::npos) << clicked.message;
  EXPECT_EQ(retries, 0);

  // With the three frames already run this makes 123 frames, or 2.05 s since the show, just past
  // the 2 s wait.
  seconds(2);
  EXPECT_TRUE(shown("AdCloseBtn"));
  EXPECT_EQ(counter.updates, updates) << "no behaviour runs behind the ad";
  EXPECT_EQ(engine->time().time, gameTime) << "the game's clock stands still";
  engine->system<pl::SceneManager>()->loadScene("Next");
  frames(1);
  EXPECT_TRUE(built) << "a scene load asked for behind the ad still happens";
  EXPECT_TRUE(shown("AdCloseBtn")) << "the ad survives the scene load";
  // The same host that refused RetryBtn accepts this click: the refusal covers what lies behind
  // the ad, not the ad's own buttons. The hold and the ad's objects go at once, while the
  // notification waits for the next frame.
  EXPECT_TRUE(host.click("AdCloseBtn").isOk());
  EXPECT_FALSE(engine->gameHeld());
  EXPECT_FALSE(shown("AdInterstitial"));
  EXPECT_EQ(heard.lines, std::vector<std::string>{"displayed"}) << "hidden comes on the main loop";
  frames(1);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"displayed", "hidden"}));
  EXPECT_FALSE(ads.isReady(AdFormat::Interstitial, kUnit)) << "a shown ad is used up";
}

TEST_F(AdServiceFixture, ARewardedVideoPaysOutAfterItsCountdownOrGrantsNothingWhenSkipped) {
  struct Case {
    double watch;
    bool skip;
    std::vector<std::string> heard;
  };
  // With the one frame after the show, 4.9 s gives 295 frames (about 4.92 s) and 5.1 s gives 307
  // (about 5.12 s), so the last two cases close in on the end of the countdown from both sides.
  // The reward must be heard before "hidden".
  const Case cases[] = {
      {2.0, true, {"displayed", "hidden"}},
      {4.9, true, {"displayed", "hidden"}},
      {5.1, false, {"displayed", "reward", "hidden"}},
  };
  initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.watch) + " s");
    loadReady(AdFormat::Rewarded);
    ads.show(AdFormat::Rewarded, kUnit, "ad_on_skip_level");
    frames(1);
    EXPECT_TRUE(shown("AdSkipBtn")) << "skippable at once";
    EXPECT_FALSE(shown("AdCloseBtn"));
    seconds(c.watch);
    EXPECT_EQ(shown("AdSkipBtn"), c.skip);
    EXPECT_EQ(shown("AdCloseBtn"), !c.skip) << "the close button replaces skip once the reward is earned";
    press(c.skip ? "AdSkipBtn" : "AdCloseBtn");
    frames(1);
    EXPECT_EQ(heard.lines, c.heard);
    EXPECT_FALSE(engine->gameHeld());
  }
}

// On a phone with a notch and a home bar, a full-screen ad's corner buttons stay where a
// finger can reach them: inside the insets, and a press at their middle closes the ad.
TEST_F(AdServiceFixture, AFullScreenAdsButtonsKeepInsideTheScreensInsets) {
  engine->setScreenSize(1170, 2532);
  const pl::ScreenInsets insets{0, 141, 60, 102};
  engine->setScreenInsets(insets);
  initialize();
  // Returns an assertion result and not a bool, so a failure prints the button's rectangle. A
  // missing object fails here as well.
  auto inside = [&](const char* name) {
    pl::GameObject* g = engine->find(name);
    if (!g) return ::testing::AssertionFailure() << name << " is not on screen";
    const pl::Rect r = g->getComponent<pl::UiElement>()->screenRect();
    if (r.min.x < insets.left || r.min.y < insets.top || r.max().x > 1170 - insets.right ||
        r.max().y > 2532 - insets.bottom)
      return ::testing::AssertionFailure() << name << " reaches under an inset: (" << r.min.x << ", " << r.min.y
                                           << ")-(" << r.max().x << ", " << r.max().y << ")";
    return ::testing::AssertionSuccess();
  };
  // Goes through pointer input at the button's middle, unlike press(), so hit testing and layout
  // on the inset screen are tested too. The object must exist, as the result of find() is used
  // unchecked.
  auto tap = [&](const char* name) {
    const pl::Vec2 at = engine->find(name)->getComponent<pl::UiElement>()->screenRect().center();
    engine->input().pointerDown(at);
    frames(1);
    engine->input().pointerUp(at);
    frames(1);
  };
  loadReady(AdFormat::Rewarded);
  ads.show(AdFormat::Rewarded, kUnit, "ad_on_skip_level");
  frames(1);
  EXPECT_TRUE(inside("AdSkipBtn"));
  EXPECT_TRUE(inside("AdCountdownText"));
  EXPECT_TRUE(inside("AdProgressBack"));
  tap("AdSkipBtn");
  EXPECT_FALSE(shown("AdRewarded")) << "the skip button took the finger";

  loadReady(AdFormat::Interstitial);
  ads.show(AdFormat::Interstitial, kUnit, "ad_on_nextlevel_button");
  frames(1);
  EXPECT_TRUE(inside("AdCloseWait"));
  seconds(2.1);
  // An ASSERT, because tap() below would dereference a null pointer if the button were missing.
  ASSERT_TRUE(inside("AdCloseBtn"));
  tap("AdCloseBtn");
  EXPECT_FALSE(shown("AdInterstitial")) << "the close button took the finger";
}

TEST_F(AdServiceFixture, TheBannerAppearsOnceLoadedAndHidesOnRequest) {
  initialize();
  ads.setFill(AdFill::Fail);
  ads.createBanner(kUnit, BannerPosition::BottomCenter, pl::rgba255(0, 0, 0));
  ads.showBanner(kUnit);
  // Longer than the 0.5 s latency, so the first load has already failed when the fill is changed.
  // No further banner call follows; the retry has to come from the service.
  seconds(1);
  EXPECT_FALSE(ads.bannerShown()) << "nothing to show while its loads fail";
  ads.setFill(AdFill::Fill);
  seconds(LocalAdService::kBannerRefreshSeconds);
  EXPECT_TRUE(ads.bannerShown()) << "a failed banner tries again on its own";
  EXPECT_TRUE(shown("AdBanner"));
  EXPECT_FALSE(engine->gameHeld()) << "a banner never holds the game";
  const pl::Rect strip = engine->find("AdBanner")->getComponent<pl::UiElement>()->screenRect();
  EXPECT_NEAR(strip.max().y, 960, 0.5) << "at the bottom of the screen";
  EXPECT_NEAR(strip.size.x, 540, 0.5) << "across its width";
  ads.hideBanner(kUnit);
  EXPECT_FALSE(ads.bannerShown());
}

TEST_F(AdServiceFixture, EveryCallAndNotificationIsRecordedInOrderWithItsPlacement) {
  initialize();
  loadReady(AdFormat::Interstitial);
  // Skips the records that initialising and loading left, so the comparison starts at the show.
  const size_t before = ads.records().size();
  ads.show(AdFormat::Interstitial, kUnit, "ad_on_retry");
  seconds(2.1);
  ads.pressClose();
  frames(1);
  std::vector<std::string> got;
  for (size_t i = before; i < ads.records().size(); ++i) {
    const AdRecord& r = ads.records()[i];
    // Arrows mark the direction: "->" for calls into the service, "<-" for its notifications. The
    // placement is given only to show(), yet the close press and "hidden" must carry it too.
    got.push_back(std::string(r.notification ? "<- " : "-> ") + r.name + " " + r.format + " " + r.placement);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"-> show interstitial ad_on_retry", "<- displayed interstitial ad_on_retry",
                                           "-> close pressed interstitial ad_on_retry",
                                           "<- hidden interstitial ad_on_retry"}));
}

TEST_F(AdServiceFixture, TheWallClockFollowsTheEngineAndMovesOnlyForward) {
  WallClock& clock = *engine->system<WallClock>();
  const auto start = clock.now();
  EXPECT_EQ(start, WallClock::simulatedStart());
  seconds(2);
  EXPECT_NEAR(secondsBetween(start, clock.now()), 2, 1e-6);
  clock.advance(3600);
  EXPECT_NEAR(secondsBetween(start, clock.now()), 3602, 1e-6);
  clock.advance(-10);
  EXPECT_NEAR(secondsBetween(start, clock.now()), 3602, 1e-6) << "never backwards";
  // Subtracting the smallest time point could overflow and turn negative; asking for over 1e9
  // seconds, about 31 years, catches that.
  EXPECT_GT(secondsBetween(WallClock::TimePoint::min(), clock.now()), 1e9) << "the earliest time is far in the past";
}

TEST(AdSettings, AMalformedAdValueInALaterLayerIsLeftUnsetNotThePlaceholder) {
  pl::log::setConsole(false);
  pl::test::TempDir dir;
  // The base layer is valid throughout, so each value checked below shows what the second layer
  // did to it. The user file does not mention latency, and 2.0 carries over.
  pl::test::writeFile(dir.file("base.toml"), "[ads]\nsdk_key = \"" + kKey + "\"\nfill = \"nofill\"\nlatency = 2.0\n");
  pl::test::writeFile(dir.file("user.toml"), "[ads]\nsdk_key = \"SECRETVALUE\"\nfill = \"sometimes\"\n");
  pl::log::clearLines();
  pl::Settings s = pl::Settings::load(dir.file("base.toml"), dir.file("user.toml"));
  // A bad key and a bad fill are treated differently: the key is emptied, while the fill falls
  // back to the layer below.
  EXPECT_EQ(s.adSdkKey, "") << "ads stay off rather than run on the base file's key";
  EXPECT_EQ(s.adFill, "nofill") << "a wrong fill keeps the previous value";
  EXPECT_EQ(s.adLatency, 2.0);
  EXPECT_TRUE(pl::log::contains("'ads.sdk_key' must be 86 letters"));
  EXPECT_TRUE(pl::log::contains("'ads.fill' must be fill, nofill or fail"));
  EXPECT_FALSE(pl::log::contains("SECRETVALUE"));
}

}  // namespace
