// Ads in the running game: load back-off, pacing, the interstitial gates, rewards granted in
// the frame loop, skipped and missing ads, the analytics of each ad event, and bad settings.
#include <cmath>

#include "ads_analytics/ads_manager.h"
#include "ads_analytics/ads_trigger_handler.h"
#include "ads_analytics/remote_values.h"
#include "game_fixture.h"
#include "passing/player_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/app/app_services.h"
#include "platform/core/log.h"
#include "platform/sdk/local_ad_service.h"
#include "platform/sdk/main_loop_queue.h"
#include "platform/sdk/social.h"
#include "platform/sdk/wall_clock.h"
#include "rewards/game_currency_handler.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"
#include "tests/platform/services_test_support.h"

namespace passline::testing {
namespace {

using pl::sdk::AdFill;
using pl::sdk::AdFormat;
using pl::sdk::AdRecord;

// Has to pass the key check, because a refused key leaves adsOn() false and no ad would load. The
// parentheses matter: with braces the string would hold two characters instead of 86.
const std::string kKey(86, 'k');

// Drives the ads through the real engine loop. Tests set the fill, let seconds() pass and click
// the ad's own buttons, then judge the outcome from three sources: the ad service's timed records,
// the analytics events and the saved progress. Requests sent through router() meet the level, win,
// network and pacing gates, while those sent to manager() or ads() skip them.
class AdsGame : public GameFixture {
 protected:
  // Only fills in the settings and boots nothing, so a test can still change the fill, the latency
  // or a unit before it calls start() or boot().
  void SetUp() override {
    GameFixture::SetUp();
    writeLevels(5);
    settings.adSdkKey = kKey;
    settings.interstitialAdUnit = "00000000000000a1";
    settings.rewardedAdUnit = "00000000000000a2";
    settings.bannerAdUnit = "00000000000000a3";
  }
  // The gameplay scene with the ads loaded (after the SDK's and the loads' latencies).
  void start() {
    boot();
    seconds(1.2f);
  }
  pl::sdk::LocalAdService& ads() { return *engine->system<pl::sdk::LocalAdService>(); }
  pl::sdk::WallClock& clock() { return *engine->system<pl::sdk::WallClock>(); }
  AdsManager& manager() { return *pl::service<AdsManager>(); }
  AdsTriggerHandler& router() { return *pl::service<AdsTriggerHandler>(); }
  GameManager& game() { return *pl::service<GameManager>(); }
  // Writes straight to the store. The router's gates pick the new values up at the next request,
  // with no reload of the scene, so a test can change them between two requests.
  void progress(int level, int wins) {
    store().setInt(GameConstraints::Level, level);
    store().setInt(GameConstraints::LevelWinNumber, wins);
  }
  // The two frames let the result screen come up, since callers click its buttons straight
  // afterwards.
  void lose() {
    game().StartGame();
    game().GameOver(0);
    frames(2);
  }
  // Completes the level in the same way as lose() ends it. The saved level does not advance here;
  // that starts with the next-level step.
  void win() {
    game().StartGame();
    game().LevelComplete(0);
    frames(2);
  }
  // Unscaled times of the records with this name and format, in order.
  std::vector<double> times(const char* name, const char* format) {
    // Both strings must match in full, so "load" does not pick up the "load failed" records. That
    // lets a test pair failure i with load i + 1, the retry it caused.
    std::vector<double> out;
    for (const AdRecord& r : ads().records())
      if (r.name == name && r.format == format) out.push_back(r.time);
    return out;
  }
  // "name:ad_type:placement:result:connection" for every ad event sent so far.
  std::vector<std::string> adEvents() {
    // The values are joined without their keys in the order they were sent, so comparing these
    // strings also checks the parameter order.
    std::vector<std::string> out;
    for (auto& e : events()) {
      // rfind with position 0 can match only at the start of the name, so this is a prefix test
      // that drops level and tutorial events.
      if (e.name.rfind("video_ads_", 0) != 0) continue;
      std::string s = e.name;
      for (auto& p : e.params)
        s += ":" + (std::holds_alternative<int32_t>(p.value) ? std::to_string(std::get<int32_t>(p.value))
                                                             : std::get<std::string>(p.value));
      out.push_back(s);
    }
    return out;
  }
  // Measures from the pacing clock's last restart. Tests advance by a target minus this value, so
  // frames that already ran do not shift the boundary. It means nothing right after
  // resetForNewRun(), which puts Time1ForAds at TimePoint::min().
  double sinceLastPacingReset() { return pl::sdk::secondsBetween(RemoteValues::Time1ForAds, clock().now()); }
};

using Strings = std::vector<std::string>;

// RetryDelay is static and needs no boot. The delay is two to the power of the failure count, held
// at 64 from the sixth failure on: 3 failures give 8 s, 6 give 64 s, and 9 still give 64 s.
TEST_F(AdsGame, TheRetryDelayDoublesFromTwoSecondsUpToItsCap) {
  const double expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64, 64};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(AdsManager::RetryDelay(n), expected[n]) << n << " failures";
  // A count this large would overflow a plain shift or power, so the cap has to apply before the
  // doubling gets that far.
  EXPECT_EQ(AdsManager::RetryDelay(1 << 30), 64) << "the delay never grows past its cap";
}

TEST_F(AdsGame, FailedLoadsRetryAfterTheBackOffAndASuccessResetsIt) {
  settings.adFill = "fail";
  // With no latency a load fails as soon as it is made, so the time from a failure to the next
  // load is the back-off alone.
  settings.adLatency = 0;
  start();
  // Failures fall at about 0, 2, 6, 14, 30, 62, 126 and 190 s. The eighth load, at 190 s, is the
  // one that loads[7] reads below.
  seconds(200);  // 2 + 4 + ... + 64 + 64 and some
  std::vector<double> failed = times("load failed", "interstitial"), loads = times("load", "interstitial");
  ASSERT_GE(failed.size(), 7u);
  // Starts at 2 and not 1, because the first failure has already raised the counter to 1 when the
  // delay is worked out.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(loads[i + 1] - failed[i], expected[i], 0.05) << "retry after failure " << i + 1;
  EXPECT_GE(manager().interstitial.retryAttempt, 7);
  EXPECT_EQ(manager().rewarded.retryAttempt, manager().interstitial.retryAttempt) << "the rewarded video failed as often";

  ads().setFill(AdFill::Fill);
  // The wait pending after the failure at 190 s ends at about 254 s, so 65 s more is enough for
  // that retry to run and succeed.
  seconds(65);
  EXPECT_EQ(manager().interstitial.retryAttempt, 0);
  EXPECT_TRUE(manager().IsInterstitialAvailable());

  // The next failure waits 2 s again: show and close the interstitial, whose reload fails.
  ads().setFill(AdFill::Fail);
  manager().ShowInterstitial();
  // The close button appears only after 2 s, so a click any earlier would find nothing.
  seconds(2.1f);
  // Taken before the close, so that failed[failedBefore] is the first failure after it, that of
  // the reload.
  const size_t failedBefore = times("load failed", "interstitial").size();
  click("AdCloseBtn");
  seconds(1);
  EXPECT_EQ(manager().interstitial.retryAttempt, 1);
  // About 2.5 s have now passed since the close. The retry at 2 s has run and failed, and the next
  // is another 4 s away, so loads.back() is still that first retry.
  seconds(1.5f);
  failed = times("load failed", "interstitial");
  loads = times("load", "interstitial");
  ASSERT_GT(failed.size(), failedBefore);
  EXPECT_NEAR(loads.back() - failed[failedBefore], 2, 0.05) << "the first retry after the reset";
}

// Fails one format at a time while the other fills. A counter shared by both formats would show up
// as a non-zero value on the healthy one.
TEST_F(AdsGame, EachFormatBacksOffOnItsOwnCounter) {
  settings.adLatency = 0;
  boot();
  ads().setFill(AdFormat::Interstitial, AdFill::Fail);
  seconds(15);  // failures after 0, 2, 6 and 14 s
  EXPECT_EQ(manager().interstitial.retryAttempt, 4);
  EXPECT_EQ(manager().rewarded.retryAttempt, 0);
  EXPECT_TRUE(manager().IsRewardedeAvailable());

  ads().setFill(AdFill::Fill);
  ads().setFill(AdFormat::Rewarded, AdFill::NoFill);
  // The fourth failure came at 14 s, so its retry is due at 30 s, and the total is now 32 s.
  // Changing the fill does not bring a pending retry forward.
  seconds(17);  // the interstitial's pending retry (16 s) loads it
  EXPECT_EQ(manager().interstitial.retryAttempt, 0);
  manager().ShowRewardededVideo();
  click("AdSkipBtn");
  // Failures come at about 0, 2 and 6 s after the skip, and the next would be at 14 s, so exactly
  // three are counted.
  seconds(7);  // the reload fails at once, then after 2 and 4 s
  EXPECT_EQ(manager().rewarded.retryAttempt, 3);
  EXPECT_EQ(manager().interstitial.retryAttempt, 0) << "rewarded failures do not touch the interstitial's counter";
}

// Checks the pacing rule alone, with no ad involved, by moving the wall clock. The comparison is
// strict: with a gap of 40 s, exactly 40 s is refused and 41 s passes.
TEST_F(AdsGame, PacingPassesAtStartThenDemandsMoreThanTheGap) {
  boot();
  frames(1);
  EXPECT_TRUE(RemoteValues::isDealayCompleteForAds()) << "the first check of a run passes";
  struct Case {
    float delay;
    double after;
    bool passes;
  };
  const Case cases[] = {{40, 10, false}, {40, 40, false}, {40, 41, true}, {30, 29.9, false}, {30, 30.1, true}};
  for (const Case& c : cases) {
    RemoteValues::AdsDelay = c.delay;
    // Restarts the gap for each row, so one that passed or failed leaves nothing behind for the
    // next.
    RemoteValues::setTime1ForAds();
    clock().advance(c.after);
    EXPECT_EQ(RemoteValues::isDealayCompleteForAds(), c.passes) << c.after << " s with a gap of " << c.delay;
  }
  // The gap is still the 30 s of the last row, so 50 s is well past it.
  RemoteValues::setTime1ForAds();
  clock().advance(50);
  ASSERT_TRUE(RemoteValues::isDealayCompleteForAds());
  EXPECT_LT(sinceLastPacingReset(), 0.001) << "a passed check restarts the gap";
  // The check has a side effect: asking twice in a row gives true and then false, so a caller must
  // ask once and keep the answer.
  EXPECT_FALSE(RemoteValues::isDealayCompleteForAds());
}

// Walks the router through an interstitial, a second one and a rewarded video, probing just below
// and just above the gap each time. The kind of ad shown last sets the gap.
TEST_F(AdsGame, AfterAClosedInterstitialTheNextWaitsThirtySecondsAndAfterARewardedVideoForty) {
  start();
  progress(5, 10);
  lose();
  auto closeShownAd = [&](float after) {
    seconds(after);
    click("AdCloseBtn");
    seconds(0.6f);  // hidden, and the format loaded again
  };
  ASSERT_TRUE(router().Showinterstitial("ad_on_retry"));
  closeShownAd(2.1f);
  EXPECT_EQ(RemoteValues::AdsDelay, 30);
  const size_t reported = adEvents().size();
  // Brings the clock to 29.9 s after the last restart, whatever time the close and the reload
  // took. A refused check does not restart the gap, so the probes below can go on from here.
  clock().advance(29.9 - sinceLastPacingReset());
  EXPECT_FALSE(router().Showinterstitial("ad_on_retry")) << "just under the gap";
  EXPECT_EQ(adEvents().size(), reported) << "a paced-out request reports nothing";
  clock().advance(30.0 - sinceLastPacingReset());
  EXPECT_FALSE(router().Showinterstitial("ad_on_retry")) << "at the gap: more is needed";
  clock().advance(0.2);
  ASSERT_TRUE(router().Showinterstitial("ad_on_retry")) << "past the gap";
  closeShownAd(2.1f);

  // Allowed under 3 s after the interstitial was shown, although the gap is 30 s: the pacing holds
  // back interstitials, not videos the player asks for.
  ASSERT_TRUE(router().ShowRewardedVideo("ad_on_skip_level"));
  EXPECT_EQ(RemoteValues::AdsDelay, 40);
  seconds(1);
  click("AdSkipBtn");
  seconds(0.6f);
  // The two probes sit at 39.9 and 40.1 s. Had the gap stayed at 30 s, the first would already be
  // let through.
  clock().advance(39.9 - sinceLastPacingReset());
  EXPECT_FALSE(router().Showinterstitial("ad_on_retry"));
  clock().advance(0.2);
  EXPECT_TRUE(router().Showinterstitial("ad_on_retry"));
}

TEST_F(AdsGame, TheInterstitialGatesOnLevelWinsAndNetworkBeforeThePacing) {
  struct Case {
    int level, wins;
    bool online, shown;
  };
  // The rows bracket both limits. Level 2 is refused with plenty of wins, 3 wins are refused at
  // level 3, and level 3 with 4 wins is the lowest pair that passes. The last row repeats a
  // passing pair without a network.
  const Case cases[] = {
      {2, 10, true, false}, {3, 3, true, false}, {1, 0, true, false},
      {3, 4, true, true},   {5, 10, true, true},  {5, 10, false, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.wins) + " wins" +
                 (c.online ? "" : ", offline"));
    // Opens the pacing for each row, so a refusal can come only from the gate under test. It also
    // sets the clock to the minimum that the check on refused rows compares with.
    RemoteValues::resetForNewRun();
    progress(c.level, c.wins);
    engine->system<pl::AppServices>()->setNetworkReachable(c.online);
    const size_t reported = adEvents().size();
    router().SetDirectionTonon();
    EXPECT_EQ(router().Showinterstitial("ad_on_nextlevel_button"), c.shown);
    EXPECT_EQ(ads().fullScreenShown(), c.shown);
    if (c.shown) {
      // Only the availability event goes out within the request itself. The start event follows
      // once frames run.
      EXPECT_EQ(adEvents().size(), reported + 1) << "the availability report";
      seconds(2.1f);
      click("AdCloseBtn");
      seconds(1);  // closed, reloaded
    } else {
      EXPECT_EQ(adEvents().size(), reported) << "a refused request reports nothing";
      EXPECT_EQ(RemoteValues::Time1ForAds, RemoteValues::TimePoint::min()) << "and leaves the pacing clock alone";
    }
  }
}

// The next-level step does not wait for the ad: it saves the advance and loads the scene while the
// ad covers the screen. Only the game's time is held until the close.
TEST_F(AdsGame, AShownInterstitialStartsTheWaitingStepAndHoldsTheGameUntilClosed) {
  start();
  progress(5, 10);
  win();
  game().NextBtnWithInterstitial();
  EXPECT_TRUE(ads().fullScreenShown());
  EXPECT_EQ(store().getInt(GameConstraints::Level, 0), 6) << "the level advance starts behind the ad";
  const double gameTime = engine->time().time;
  frames(30);
  EXPECT_EQ(engine->time().time, gameTime) << "the game's clock stands still behind the ad";
  EXPECT_FALSE(engine->find("AdCloseBtn")) << "closable only after 2 s";
  // The 30 frames above already count towards the 2 s, because the ad's own timer keeps running
  // while the game is held.
  seconds(1.6f);
  ASSERT_TRUE(engine->find("AdCloseBtn"));
  EXPECT_FALSE(game().IsLevelCompleteState()) << "the next level's scene was loaded behind the ad";
  click("AdCloseBtn");
  frames(2);
  EXPECT_FALSE(engine->gameHeld());
  EXPECT_GT(engine->time().time, gameTime);
}

// A request that finds no ad still passes the gates and the pacing check. It therefore reports
// not_available and uses up the gap, yet the retry must not wait for an ad that will never open.
TEST_F(AdsGame, WithoutALoadedInterstitialTheStepGoesStraightOnAndThePacingRestarts) {
  settings.adFill = "nofill";
  start();
  progress(5, 10);
  lose();
  click("RetryBtn");
  EXPECT_FALSE(ads().fullScreenShown());
  EXPECT_EQ(adEvents(), Strings{"video_ads_available:interstitial:ad_on_retry:not_available:1"});
  EXPECT_LT(sinceLastPacingReset(), 0.001) << "the passed check restarted the gap";
  frames(2);
  // The default of -1 tells a key that was never written from the 0 that the reload stores.
  EXPECT_EQ(store().getInt(GameConstraints::RetryStatus, -1), 0) << "the level was reloaded";
  EXPECT_TRUE(game().IsMainMenuState());
}

// Pins the handover between the queue and the frame loop. The completion only marks the reward as
// waiting, and the router hands it out in its next update, so game state does not change in the
// middle of a callback.
TEST_F(AdsGame, ARewardArrivingDuringAFrameIsGrantedOnTheNext) {
  start();
  lose();
  const int level = store().getInt(GameConstraints::Level, 0);
  // Chooses which reward the completion pays. A video requested through the router is not needed
  // for this path.
  router().Reward = GameConstraints::RewardedVideoSkipLevel;
  engine->system<pl::sdk::MainLoopQueue>()->post(0, [] { pl::service<AdsTriggerHandler>()->RewardedVideoComplete(); });
  frames(1);
  EXPECT_TRUE(router().rewardWaiting()) << "set after the behaviours' updates of that frame";
  EXPECT_EQ(store().getInt(GameConstraints::Level, 0), level);
  frames(1);
  EXPECT_EQ(store().getInt(GameConstraints::Level, 0), level + 1) << "granted in the next frame";
}

// Follows a reward from the result screen's button to the saved level. It arrives while the ad
// holds the game, so it has to stay waiting until the close lets the updates run again.
TEST_F(AdsGame, ASkipLevelVideoWatchedToTheEndSkipsTheLevelOnceClosed) {
  start();
  lose();
  const int level = store().getInt(GameConstraints::Level, 0);
  click("GameOverSkipLevelBtn");
  ASSERT_TRUE(ads().fullScreenShown());
  EXPECT_TRUE(engine->find("AdSkipBtn"));
  seconds(5.1f);
  EXPECT_TRUE(router().rewardWaiting()) << "the reward arrived while the video was up";
  EXPECT_FALSE(engine->find("AdSkipBtn"));
  EXPECT_EQ(store().getInt(GameConstraints::Level, 0), level) << "nothing granted while the game is held";
  click("AdCloseBtn");
  frames(2);
  EXPECT_EQ(store().getInt(GameConstraints::Level, 0), level + 1);
  EXPECT_EQ(store().getInt(GameConstraints::LevelWinNumber, 0), 0) << "skipped, not won";
  EXPECT_EQ(adEvents(), (Strings{"video_ads_available:rewarded:ad_on_skip_level:success:1",
                                 "video_ads_started:rewarded:ad_on_skip_level:start:1",
                                 "video_ads_watch:rewarded:ad_on_skip_level:watched:1"}))
      << "a paid-out video reports only its successful watch";
}

TEST_F(AdsGame, ASkippedDoubleCoinsVideoGrantsNothingAndReportsACanceledWatch) {
  start();
  game().StartGame();
  pl::service<GameCurrencyHandler>()->AddToCoins(15);
  game().LevelComplete(0);
  frames(2);
  // Read after the level is completed, so whatever the win does to the balance is already included
  // and only the video could change it.
  const int coins = pl::service<GameCurrencyHandler>()->Coins;
  click("LevelCompleteDoubleCoinBtn");
  // Skips at 3 s, before the video has run long enough to pay out.
  seconds(3);
  click("AdSkipBtn");
  seconds(1);
  EXPECT_EQ(pl::service<GameCurrencyHandler>()->Coins, coins);
  EXPECT_TRUE(shown("LevelCompleteDoubleCoinBtn")) << "the offer stays";
  EXPECT_FALSE(game().skipinterstitial);
  EXPECT_EQ(adEvents(), (Strings{"video_ads_available:rewarded:ad_on_double_coins:success:1",
                                 "video_ads_started:rewarded:ad_on_double_coins:start:1",
                                 "video_ads_watch:rewarded:ad_on_double_coins:canceled:1"}));
}

// Runs both formats through missing, shown and offline, then compares the whole event list at
// once, so an extra or misplaced event fails too. An interstitial has nothing to pay out, and
// closing it reports "canceled".
TEST_F(AdsGame, AdEventsCarryTypePlacementResultAndConnection) {
  settings.adFill = "nofill";
  start();
  progress(5, 10);
  lose();
  EXPECT_FALSE(router().ShowRewardedVideo("ad_on_skip_level"));
  EXPECT_FALSE(router().Showinterstitial("ad_on_retry"));
  ads().setFill(AdFill::Fill);
  seconds(20);  // the pending retries load both formats
  // The not_available request above restarted the gap. Without this reset the pacing could refuse
  // the next one.
  RemoteValues::resetForNewRun();
  router().SetDirectionTonon();
  ASSERT_TRUE(router().Showinterstitial("ad_on_retry"));
  seconds(2.1f);
  click("AdCloseBtn");
  frames(2);
  ASSERT_TRUE(router().ShowRewardedVideo("ad_on_double_coins"));
  seconds(5.1f);
  click("AdCloseBtn");
  frames(2);
  engine->system<pl::AppServices>()->setNetworkReachable(false);
  EXPECT_FALSE(router().ShowRewardedVideo("ad_on_double_coins")) << "offline: no request, no event";
  EXPECT_EQ(adEvents(), (Strings{
                            "video_ads_available:rewarded:ad_on_skip_level:not_available:1",
                            "video_ads_available:interstitial:ad_on_retry:not_available:1",
                            "video_ads_available:interstitial:ad_on_retry:success:1",
                            "video_ads_started:interstitial:ad_on_retry:start:1",
                            "video_ads_watch:interstitial:ad_on_retry:canceled:1",
                            "video_ads_available:rewarded:ad_on_double_coins:success:1",
                            "video_ads_started:rewarded:ad_on_double_coins:start:1",
                            "video_ads_watch:rewarded:ad_on_double_coins:watched:1",
                        }));
}

TEST_F(AdsGame, ADisplayFailureIsReportedAndReloads) {
  start();
  // Goes straight to the service, past the router and the manager, to use up the loaded video.
  ads().show(AdFormat::Rewarded, "00000000000000a2", "ad_on_skip_level");
  click("AdSkipBtn");
  frames(1);
  // Set by hand because the next show also bypasses the manager.
  manager().Placement_ = "ad_on_double_coins";
  ads().show(AdFormat::Rewarded, "00000000000000a2", "ad_on_double_coins");  // used up, not reloaded yet
  // Counted before any further frame runs, so a load made in the two frames below shows as an
  // increase.
  const size_t loads = times("load", "rewarded").size();
  frames(2);
  EXPECT_EQ(adEvents().back(), "video_ads_started:rewarded:ad_on_double_coins:cancel:1");
  EXPECT_GT(times("load", "rewarded").size(), loads);
}

TEST_F(AdsGame, MalformedAdSettingsKeepAdsOffAndTheGamePlays) {
  pl::log::clearLines();
  // Drops the good key and units from SetUp, so the environment variable is the only source of a
  // key.
  settings = pl::Settings();
  pl::test::EnvVar guard("PASSLINE_ADS_SDK_KEY", "SECRETVALUE-not-a-key");
  settings.applyEnvironment();
  // A valid unit is put back, so what keeps the ads off is the key.
  settings.interstitialAdUnit = "00000000000000a1";
  start();
  EXPECT_FALSE(manager().adsOn());
  EXPECT_FALSE(ads().isInitialized());
  EXPECT_TRUE(pl::log::contains("sdk_key"));
  EXPECT_FALSE(pl::log::contains("SECRETVALUE")) << "the refused value is never logged";
  progress(5, 10);
  lose();
  click("RetryBtn");
  frames(2);
  EXPECT_TRUE(game().IsMainMenuState()) << "retry went straight on";
  EXPECT_FALSE(ads().bannerShown());
}

// Each format checks its own unit: one left out stays off, named in the log, and the others play.
TEST_F(AdsGame, AFormatWithoutAUnitStaysOffAndTheOthersLoad) {
  for (const char* missing : {"interstitial", "rewarded"}) {
    SCOPED_TRACE(missing);
    // Rebuilds the fixture by hand so each pass starts with all three units set. The framework's
    // own SetUp and TearDown still pair up around the loop.
    TearDown();
    SetUp();
    pl::log::clearLines();
    (std::string(missing) == "interstitial" ? settings.interstitialAdUnit : settings.rewardedAdUnit).clear();
    start();
    EXPECT_TRUE(manager().adsOn());
    EXPECT_TRUE(pl::log::contains(std::string("no valid ") + missing + " ad unit ([ads] " + missing + "_unit)"));
    EXPECT_TRUE(times("load", missing).empty());
    const char* other = std::string(missing) == "interstitial" ? "rewarded" : "interstitial";
    EXPECT_FALSE(times("load", other).empty());
    EXPECT_EQ(manager().IsInterstitialAvailable(), std::string(missing) != "interstitial");
    EXPECT_EQ(manager().IsRewardedeAvailable(), std::string(missing) != "rewarded");
  }
}

TEST_F(AdsGame, EveryResumeSendsTheSocialAppActivation) {
  start();
  // Recounts the whole event list on each call. Two pauses and two resumes add two activations to
  // the first, so a pause alone sends none.
  auto count = [&] {
    int n = 0;
    for (auto& e : engine->system<pl::sdk::Social>()->events()) n += e.name == pl::sdk::Social::kActivateApp;
    return n;
  };
  EXPECT_EQ(count(), 1) << "at start";
  for (int i = 0; i < 2; ++i) {
    engine->applicationPause(true);
    engine->applicationPause(false);
  }
  EXPECT_EQ(count(), 3);
}

// Progress stays at the first level, where the gates refuse interstitials, so the retry goes
// straight to the reload that brings the banner back.
TEST_F(AdsGame, TheBannerShowsAtTheLevelStartAndHidesAtTheEnd) {
  start();
  EXPECT_TRUE(ads().bannerShown());
  lose();
  EXPECT_FALSE(ads().bannerShown());
  click("RetryBtn");
  frames(3);
  EXPECT_TRUE(ads().bannerShown());
}

// The grant is a callback given with the request, not one of the router's own rewards. The extra
// frames after the close would expose a second call.
TEST_F(AdsGame, ARewardForAnotherScreenIsGrantedOnceAfterTheVideoPaysOut) {
  start();
  int granted = 0;
  ASSERT_TRUE(router().ShowRewardedVideoWithGrant("ad_on_skin_unlock", [&] { ++granted; }));
  seconds(5.1f);
  click("AdCloseBtn");
  frames(3);
  EXPECT_EQ(granted, 1);
  // Gives the used-up video time to load again. Without it the next request would find none.
  seconds(1);
  ASSERT_TRUE(router().ShowRewardedVideoWithGrant("ad_on_skin_unlock", [&] { ++granted; }));
  click("AdSkipBtn");
  frames(3);
  EXPECT_EQ(granted, 1) << "a skipped video grants nothing";
}

// Plays a steady tone through each format in turn and reads the mixer's output. A source that was
// stopped, not paused, would be silent as well, so the position and the playing flag are checked
// too.
TEST_F(AdsGame, AFullScreenAdMidLevelSilencesTheGameUntilItCloses) {
  start();
  pl::AudioSystem& audio = *engine->system<pl::AudioSystem>();
  // A mix of a few milliseconds: silent when every sample is zero.
  auto loudness = [&] {
    std::vector<float> out(256);
    audio.mix(out.data(), 256, 22050);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    return peak;
  };
  game().StartGame();
  frames(2);
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(pl::sdk::adFormatName(format));
    // The ball's loop sounds through the level (a steady level, so any mix of it reads back).
    pl::AudioSource& loop = *pl::service<PlayerManager>()->Ball->AS;
    // Four seconds of a constant 0.5. The loop is only a fraction of a second in when the ad
    // opens, so its time does not wrap round before the last check.
    loop.setClip(std::make_shared<pl::AudioClip>("steady", 22050, std::vector<float>(22050 * 4, 0.5f)));
    loop.setLoop(true);
    loop.play();
    frames(6);
    ASSERT_GT(loudness(), 0.4f);

    ASSERT_TRUE(format == AdFormat::Interstitial ? manager().IsInterstitialAvailable() : manager().IsRewardedeAvailable());
    // Asks the manager directly, because the router's level and win gates would refuse an
    // interstitial this early in the progress.
    if (format == AdFormat::Interstitial)
      manager().ShowInterstitial();
    else
      manager().ShowRewardededVideo();
    frames(1);
    ASSERT_TRUE(ads().fullScreenShown());
    EXPECT_TRUE(audio.paused());
    // Taken one frame into the ad, once the pause is in force, so the comparison after the wait
    // can be exact.
    const double at = loop.time();
    seconds(format == AdFormat::Interstitial ? 2.5f : 5.5f);
    EXPECT_EQ(loudness(), 0.0f) << "nothing of the game sounds behind the ad";
    EXPECT_EQ(loop.time(), at) << "the loop waits where it stood";
    EXPECT_TRUE(loop.isPlaying()) << "paused, not stopped";

    click("AdCloseBtn");
    frames(1);
    EXPECT_FALSE(audio.paused());
    seconds(0.5f);
    EXPECT_NEAR(loop.time(), at + 0.5, 0.1) << "the loop goes on from where it stood";
    EXPECT_GT(loudness(), 0.4f);
    EXPECT_TRUE(game().IsGamePlayState()) << "the level goes on";
  }
}

}  // namespace
}  // namespace passline::testing
