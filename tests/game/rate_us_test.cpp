// The rate-us prompt: when it shows, its stars, and what each choice stores and reports.
#include "game_fixture.h"
#include "ads_analytics/ads_manager.h"
#include "platform/app/app_services.h"
#include "platform/ui/image.h"
#include "rewards/rate_us_manager.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"

namespace passline::testing {
namespace {

// Opens the rate-us dialogue in a booted game, presses its buttons by name and checks what is then
// visible, stored and reported. No bonus level is played: completeBonusLevelAt writes the level to
// the store and calls ShowRateUsDialogue itself. The stored RateUsStatus links one step to the
// next, since a choice that sets it to 1 keeps later calls from showing the dialogue.
class RateUs : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    writeLevels(6, {false, true, false, true, false, true});
    boot();
    frames(2);
  }
  RateUsManager& r() { return *pl::service<RateUsManager>(); }
  void completeBonusLevelAt(int level) {
    store().setInt("Level", level);
    r().ShowRateUsDialogue();
  }
};

TEST_F(RateUs, ItShowsDuringTheFirstPassUntilThePlayerRated) {
  struct Case {
    int level, status;
    bool shows;
  };
  // Six templates: levels 1 to 5 ask; the sixth and later do not.
  for (Case c : {Case{1, 0, true}, Case{5, 0, true}, Case{6, 0, false}, Case{9, 0, false}, Case{2, 1, false}}) {
    // Hides what the case before left open; otherwise level 6 would still see the dialogue shown
    // for level 5.
    pl::service<UIManager>()->RateUsDialogue->setActive(false);
    store().setInt("RateUsStatus", c.status);
    completeBonusLevelAt(c.level);
    EXPECT_EQ(shown("RateUsDialogue"), c.shows) << "level " << c.level << ", status " << c.status;
  }
}

TEST_F(RateUs, AStarLightsItselfAndThoseBeforeIt) {
  completeBonusLevelAt(1);
  auto lit = [&] {
    std::string s;
    for (auto& star : pl::service<UIManager>()->RateUsStars) s += star->enabled() ? '*' : '.';
    return s;
  };
  EXPECT_EQ(lit(), ".....");
  // Going from three stars to one must also put out stars 2 and 3, not only light the one pressed.
  click("Star3");
  EXPECT_EQ(lit(), "***..");
  click("Star1");
  EXPECT_EQ(lit(), "*....");
  click("Star5");
  EXPECT_EQ(lit(), "*****");
}

TEST_F(RateUs, EachChoiceClosesTheDialogueAndIsReported) {
  struct Case {
    const char* button;
    int reported, status;
    bool opensStore;
  };
  // RateBtn has to come last: it stores status 1, after which the dialogue would not open for
  // another case. It reports 5 here although no star was pressed.
  for (Case c : {Case{"RateLaterBtn", 0, 0, false}, Case{"NoRateBtn", 1, 0, false}, Case{"RateBtn", 5, 1, true}}) {
    completeBonusLevelAt(2);
    ASSERT_TRUE(shown("RateUsDialogue")) << c.button;
    // Opened addresses pile up over the cases, so each case compares with the count before its own
    // click.
    const size_t urls = engine->system<pl::AppServices>()->openedUrls().size();
    click(c.button);
    EXPECT_FALSE(shown("RateUsDialogue")) << c.button;
    EXPECT_EQ(lastEvent().name, "rate_us") << c.button;
    EXPECT_EQ(param(lastEvent(), "rate_result"), std::to_string(c.reported)) << c.button;
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(store().getInt("RateUsStatus", -1), c.status) << c.button;
    EXPECT_EQ(pl::service<AdsManager>()->Placement_, "User_Completed_Bonus_Level");
    const auto& opened = engine->system<pl::AppServices>()->openedUrls();
    EXPECT_EQ(opened.size(), urls + (c.opensStore ? 1 : 0)) << c.button;
    if (c.opensStore) {
      EXPECT_EQ(opened.back(), engine->system<pl::AppServices>()->storeAddress());
    }
  }
  // Level 4 is still within the first pass, so only the stored status can hold the dialogue back.
  completeBonusLevelAt(4);
  EXPECT_FALSE(shown("RateUsDialogue")) << "never again once rated";
}

TEST_F(RateUs, DoNotRateLetsThePromptReturnAfterTheNextBonusLevel) {
  completeBonusLevelAt(4);
  click("NoRateBtn");
  // Level 5 is the last that asks with six templates; at level 6 the dialogue would stay away
  // whatever had been chosen.
  completeBonusLevelAt(5);
  EXPECT_TRUE(shown("RateUsDialogue"));
}

}  // namespace
}  // namespace passline::testing
