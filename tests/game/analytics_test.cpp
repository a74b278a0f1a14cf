// Analytics events: names, parameter order and values, and that both services get them.
#include "ads_analytics/custom_analtyics.h"
#include "bench/allocation_counter.h"
#include "game_fixture.h"
#include "platform/app/app_services.h"
#include "platform/sdk/social.h"
#include "session/game_manager.h"

namespace passline::testing {
namespace {

// Boots a level from a catalogue of ten templates, then calls the analytics methods directly and
// reads back what was sent. The catalogue size matters: the random flag is judged against it.
class Analytics : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bootLevel(10);
  }
  // "key=value" for every parameter of the last event, in order.
  std::vector<std::string> last() {
    // Needs at least one event to have been sent. The level_start from the launch in SetUp ensures
    // that.
    std::vector<std::string> out;
    for (auto& p : events().back().params) {
      std::string v = std::holds_alternative<int32_t>(p.value) ? std::to_string(std::get<int32_t>(p.value))
                                                                : std::get<std::string>(p.value);
      out.push_back(p.key + "=" + v);
    }
    return out;
  }
  CustomAnaltyics& a() { return *pl::service<CustomAnaltyics>(); }
};

using Params = std::vector<std::string>;

// Nothing is sent by the test itself: the one event comes from the boot. The social service must
// hold the same parameters in the same order.
TEST_F(Analytics, TheLevelStartAtLaunchCarriesTheSevenLevelParameters) {
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"level_start"}));
  EXPECT_EQ(last(), (Params{"level_number=1", "level_name=1_level", "level_count=1", "level_loop=1", "level_diff=easy",
                            "level_random=0", "level_type=normal"}));
  auto& social = engine->system<pl::sdk::Social>()->events();
  ASSERT_EQ(social.size(), 1u);
  EXPECT_EQ(social[0].name, "level_start");
  EXPECT_EQ(social[0].params, events().back().params);
}

TEST_F(Analytics, TheRandomFlagComparesTheLevelWithTheCatalogueSize) {
  struct Case {
    int level;
    const char* random;
  };
  // The flag turns on at the catalogue size and not above it: with ten templates, 9 gives 0 while
  // 10 and 12 give 1.
  for (Case c : {Case{12, "1"}, Case{9, "0"}, Case{10, "1"}}) {
    a().GameStart(c.level);
    EXPECT_EQ(param(lastEvent(), "level_random"), c.random) << "level " << c.level << " of 10 templates";
  }
}

// Sends each event once and compares its name and full parameter list. The rows call the analytics
// object alone, so the level itself is not won or lost by the level_finish rows.
TEST_F(Analytics, EventTable) {
  pl::service<GameManager>()->StartGame();
  // The time is reported in whole seconds, so 2.5 s reads as time=2. No frame runs between the
  // rows, which keeps it the same for all of them.
  seconds(2.5f);
  struct Case {
    std::function<void()> send;
    const char* name;
    Params params;
  };
  const Params level = {"level_number=3", "level_name=3_level", "level_count=1", "level_loop=1", "level_diff=easy",
                        "level_random=0", "level_type=normal"};
  // Copies the shared level parameters and appends the extra ones, since level_finish sends its
  // own values after the seven of level_start.
  auto with = [&](Params extra) {
    Params p = level;
    p.insert(p.end(), extra.begin(), extra.end());
    return p;
  };
  // The stand-in pitch has no goal to measure the way to: a lost level has made no progress.
  const std::string progress = "progress=0";
  // Ad type 0 reads as interstitial and 1 as rewarded. The row with type 7 shows that other values
  // fall to rewarded too.
  const Case cases[] = {
      {[&] { a().LevelComplete(3); }, "level_finish", with({"time=2", "result=win", "progress=100"})},
      {[&] { a().GameOver(3); }, "level_finish", with({"time=2", "result=lose", progress})},
      {[&] { a().Retry(3); }, "level_finish", with({"time=2", "result=restart", progress})},
      {[&] { a().VideoAdAvailible(1, false, "ad_on_skip_level"); },
       "video_ads_available",
       {"ad_type=rewarded", "placement=ad_on_skip_level", "result=not_available", "connection=1"}},
      {[&] { a().VideoAdAvailible(0, true, "ad_on_retry"); },
       "video_ads_available",
       {"ad_type=interstitial", "placement=ad_on_retry", "result=success", "connection=1"}},
      {[&] { a().video_ads_started(1, true, "p"); }, "video_ads_started",
       {"ad_type=rewarded", "placement=p", "result=start", "connection=1"}},
      {[&] { a().video_ads_started(0, false, "p"); }, "video_ads_started",
       {"ad_type=interstitial", "placement=p", "result=cancel", "connection=1"}},
      {[&] { a().video_ads_watch(1, true, "p"); }, "video_ads_watch",
       {"ad_type=rewarded", "placement=p", "result=watched", "connection=1"}},
      {[&] { a().video_ads_watch(7, false, "p"); }, "video_ads_watch",
       {"ad_type=rewarded", "placement=p", "result=canceled", "connection=1"}},
      {[&] { a().RateUs(5, "User_Completed_Bonus_Level"); }, "rate_us", {"show_reason=new_player", "rate_result=5"}},
      {[&] { a().Tutorial(2, "draw_line_towards_springboard(powerup)"); }, "tutorial",
       {"step_name=2 draw_line_towards_springboard(powerup)"}},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(events().back().name, c.name);
    EXPECT_EQ(last(), c.params) << c.name;
  }
  // Comes last because it would turn connection=1 into 0 for any ad row sent after it.
  engine->system<pl::AppServices>()->setNetworkReachable(false);
  a().video_ads_watch(1, true, "p");
  EXPECT_EQ(param(lastEvent(), "connection"), "0");
}

// Guards the frame time during play: the first report must use the event prepared at load. The
// second report takes the other path, and both must give the same result in both services.
TEST_F(Analytics, ATutorialStepIsReportedInPlayWithoutAllocatingAndTheSameAfterwards) {
  if (!kAllocationsCounted) GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
  // Looked up before the counting starts, as is the expected list below, so neither can add to the
  // count.
  const auto& social = engine->system<pl::sdk::Social>()->events();
  const Params expected{"step_name=1 draw_Line_by_swiping_finger"};
  // Its event was made as the level loaded; a second report of the step is made on the spot.
  for (int report = 0; report < 2; ++report) {
    SCOPED_TRACE(report == 0 ? "made ahead" : "made on the spot");
    const long before = g_allocations;
    a().Tutorial(1, kTutorialDrawLine);
    // Stored before any check runs, because the checks build strings and vectors that allocate.
    const long used = g_allocations - before;
    // Only the prepared report is held to zero. The second one builds its event and may allocate.
    if (report == 0) {
      EXPECT_EQ(used, 0) << "allocations while reporting the first tutorial step";
    }
    EXPECT_EQ(events().back().name, "tutorial");
    EXPECT_EQ(last(), expected);
    ASSERT_FALSE(social.empty());
    EXPECT_EQ(social.back().name, "tutorial");
    EXPECT_EQ(social.back().params, events().back().params);
  }
}

}  // namespace
}  // namespace passline::testing
