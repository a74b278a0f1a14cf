// The skin screen: lock badges, the roulette, the rewarded-video presses, the chest's unlocks,
// the page layout, and the kit the team wears.
#include <algorithm>
#include <set>

#include "content/character_body.h"
#include "content/skin_kits.h"
#include "game_fixture.h"
#include "opponents/ai_controller.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "rewards/button_info.h"
#include "rewards/skin_manager.h"
#include "rewards/team_kit_dresser.h"
#include "session/game_keys.h"
#include "session/game_manager.h"

namespace passline::testing {
namespace {

// Works the skin screen through the store, the buttons and the manager: a test sets locks by key,
// opens the dialogue, presses kits or the roulette, then reads back the badges, the store and the
// dresser. A kit has a page t and a number n; the worn one is stored as 10 * t + n, so page 3, kit
// 1 is 31, and -1 means none. Write the locks before a page is laid out, since a page in view
// keeps its badges when the keys change.
class Skins : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bootLevel(2);
    ASSERT_NE(pl::service<SkinManager>(), nullptr);
  }
  SkinManager& sm() { return *pl::service<SkinManager>(); }
  ButtonInfo& info(int t, int n) { return *sm().buttonInfo(t, n); }
  // Reads the image's own flag, not its parents', so a badge can be checked on a page out of view.
  // A handle that is not set counts as off.
  static bool on(const pl::Handle<pl::Image>& i) { return i && i->gameObject().activeSelf(); }
  // Writes a key for every skin of the page, so nothing left by an earlier round shows through:
  // with {1, 4} locked on page 0, kits 0, 2, 3 and 5 get 1.
  void unlockAllBut(int page, std::vector<int> locked) {
    for (int n = 0; n < sm().skinCount(page); ++n)
      store().setInt(GameKeys::skinKey(page, n), std::find(locked.begin(), locked.end(), n) == locked.end() ? 1 : 0);
  }
  void open() {
    click("SkinBtn");
    ASSERT_TRUE(shown("SkinSelectionDialogue"));
  }
  // Goes through the button's own object because its name is just the number n, which repeats on
  // other pages. Success means that the press was delivered, not that the kit changed: a press on
  // a locked kit passes too.
  void press(int t, int n) {
    ASSERT_TRUE(engine->system<pl::UiSystem>()->click(info(t, n).gameObject())) << "skin " << t << "," << n;
  }
  // The page arrived at is laid out before this returns; tests read its badges right after,
  // without running a frame.
  void toPage(int p) { sm().scrollsnap->setPage(p); }
  std::vector<int> unlocked(int page) {
    std::vector<int> out;
    for (int n = 0; n < sm().skinCount(page); ++n)
      if (!sm().IsLocked(page, n)) out.push_back(n);
    return out;
  }
};

TEST(SkinCatalogue, TheShippedKitsFitTheStoredKeysAndDifferFromEachOther) {
  const SkinCatalogue& kits = content::skinCatalogue();
  EXPECT_TRUE(checkSkinCatalogue(kits).empty());
  ASSERT_GE(kits.size(), 4u);
  std::set<std::string> looks;
  for (const auto& page : kits) {
    EXPECT_GE(page.size(), 6u);
    for (const SkinKit& k : page) {
      // Colours are compared in whole steps of 0 to 255, cut down and not rounded (0.5 gives 127),
      // so two shades less than a step apart can count as the same look. The name is left out of
      // the comparison.
      auto c = [](pl::Color x) {
        return std::to_string(int(x.x * 255)) + "," + std::to_string(int(x.y * 255)) + "," +
               std::to_string(int(x.z * 255)) + ";";
      };
      EXPECT_TRUE(looks.insert(c(k.shirt) + c(k.trim) + k.pattern + c(k.sleeves) + c(k.shorts) + c(k.socks)).second)
          << k.name << " looks like another kit";
    }
  }
}

TEST(SkinCatalogue, TypesAndNumbersBeyondOneDigitAreReportedAndLeftOut) {
  SkinCatalogue wide(11, std::vector<SkinKit>(3));
  wide[1].resize(12);
  // Eleven types are one too many and the twelve kits of page 1 are two too many, hence two
  // faults. The cut keeps types 0 to 9 and, on page 1, kits 0 to 9.
  auto faults = checkSkinCatalogue(wide);
  EXPECT_EQ(faults.size(), 2u);
  SkinCatalogue cut = usableSkinCatalogue(wide);
  EXPECT_EQ(cut.size(), 10u);
  EXPECT_EQ(cut[1].size(), 10u);
  EXPECT_EQ(GameKeys::skinKey(1, 10), GameKeys::skinKey(11, 0)) << "the clash the check guards against";
}

TEST_F(Skins, AFreshInstallShowsEveryLockAndTheVideoBadgesOnTheVideoPage) {
  for (int t = 0; t < sm().pageCount(); ++t)
    for (int n = 0; n < sm().skinCount(t); ++n) {
      const bool video = t == SkinManager::kRewardedPage;
      EXPECT_EQ(on(info(t, n).LockImage), !video) << t << "," << n;
      EXPECT_EQ(on(info(t, n).RewardedVideo), video) << t << "," << n;
      EXPECT_EQ(info(t, n).gameObject().name(), std::to_string(n));
    }
  EXPECT_EQ(info(3, 2).RewardedVideoText->text(), "0/3");
}

TEST_F(Skins, OpeningAndClosingMoveTheGameState) {
  open();
  EXPECT_EQ(pl::service<GameManager>()->gamestate, GameState::SkinSelection);
  EXPECT_TRUE(store().hasKey("Skin00")) << "the skin keys are written when the screen first opens";
  click("SkinCloseBtn");
  EXPECT_FALSE(shown("SkinSelectionDialogue"));
  EXPECT_EQ(pl::service<GameManager>()->gamestate, GameState::MainMenu);
}

TEST_F(Skins, TheRouletteFlashesFiveTimesAndUnlocksAfterTwoAndAHalfSeconds) {
  struct Case {
    std::vector<int> locked;
    std::vector<int> canWin;  // the skins the roulette may unlock
  };
  // With one or two locked the first is always won; with more, the second never is.
  for (const Case& c : {Case{{4}, {4}}, Case{{1, 4}, {1}}, Case{{0, 1, 2, 3, 4, 5}, {0, 2, 3, 4, 5}}}) {
    unlockAllBut(0, c.locked);
    open();
    sm().IntialAdjustment(0);
    ASSERT_TRUE(sm().RouletteButtons[0]->interactable);
    // The sizes here, and the 6 in the count after the loop, take page 0 to hold exactly six kits;
    // a seventh would be unlocked by unlockAllBut and upset the sum.
    std::vector<int> flashes(6, 0);
    std::vector<bool> was(6, false);
    click("SkinRouletteBtn");
    EXPECT_FALSE(sm().RouletteButtons[0]->interactable) << "one roulette at a time";
    // At 60 frames a second this stops just short of the 2.5 s at which the kit is won; the 0.15 s
    // after the checks carry the clock to 2.6 s.
    for (int f = 0; f < 147; ++f) {  // 2.45 s
      frames(1);
      for (int n = 0; n < 6; ++n) {
        bool now = on(info(0, n).AnimationImage);
        // Counts the moment a light goes on, not the frames it stays on. With kit 4 alone locked,
        // all five flashes fall on it, so the total of 5 also needs the light to go out in
        // between.
        if (now && !was[n]) ++flashes[n];
        was[n] = now;
      }
    }
    EXPECT_EQ(unlocked(0).size(), 6 - c.locked.size()) << "nothing is won before 2.5 s";
    int total = 0;
    for (int n = 0; n < 6; ++n) {
      total += flashes[n];
      if (flashes[n]) {
        EXPECT_NE(std::find(c.locked.begin(), c.locked.end(), n), c.locked.end()) << "flashed " << n;
      }
    }
    EXPECT_EQ(total, 5);
    seconds(0.15f);
    std::vector<int> won;
    for (int n : c.locked)
      if (!sm().IsLocked(0, n)) won.push_back(n);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_NE(std::find(c.canWin.begin(), c.canWin.end(), won[0]), c.canWin.end()) << "won " << won[0];
    EXPECT_FALSE(on(info(0, won[0]).LockImage));
    click("SkinCloseBtn");
  }
}

TEST_F(Skins, APageWithNothingLockedOffersNoRoulette) {
  unlockAllBut(0, {});
  open();
  sm().IntialAdjustment(0);
  EXPECT_FALSE(sm().RouletteButtons[0]->interactable);
  sm().UnlockSkinRandomBtn();
  EXPECT_FALSE(sm().rouletteRunning());
  EXPECT_EQ(sm().UnlockRandomCharacters(0), -1);
}

TEST_F(Skins, TurningThePageDuringTheRouletteStillUnlocksOnItsOwnPage) {
  // Kit 3 is the one possible win, and page 1 has nothing locked, so a roulette that looked at the
  // page in view when it ends would find nothing to unlock.
  unlockAllBut(0, {3});
  unlockAllBut(1, {});
  open();
  click("SkinRouletteBtn");
  frames(10);
  toPage(1);
  seconds(3);
  EXPECT_FALSE(sm().IsLocked(0, 3));
  EXPECT_EQ(unlocked(1).size(), 6u);
}

TEST_F(Skins, ThreePressesUnlockAVideoKitAndAFourthDoesNothing) {
  open();
  toPage(SkinManager::kRewardedPage);
  for (const char* expected : {"1/3", "2/3"}) {
    press(3, 1);
    EXPECT_EQ(info(3, 1).RewardedVideoText->text(), expected);
    EXPECT_TRUE(sm().IsLocked(3, 1));
  }
  press(3, 1);
  EXPECT_FALSE(sm().IsLocked(3, 1));
  EXPECT_FALSE(on(info(3, 1).RewardedVideo));
  EXPECT_FALSE(on(info(3, 1).LockImage));
  press(3, 1);
  EXPECT_EQ(store().getInt("RewardedVideoCountCharacter31", -1), 3);
  EXPECT_EQ(store().getInt("SelectedSkin", -1), 31) << "a press on the unlocked kit puts it on";
}

TEST_F(Skins, APageIsLaidOutAgainOnlyWhenTheViewComesBackToIt) {
  open();
  store().setInt("Skin02", 1);  // unlocked elsewhere, say by a tester
  sm().ScrollUpdate();
  EXPECT_TRUE(on(info(0, 2).LockImage)) << "the page shown is not laid out again";
  toPage(1);
  toPage(0);
  EXPECT_FALSE(on(info(0, 2).LockImage));
}

TEST_F(Skins, TheSkinKeysAreWrittenOnlyOnce) {
  sm().KeysInitialization();
  // The fallback of -1 tells a key written as 0 from one that was never written.
  EXPECT_EQ(store().getInt("Skin45", -1), 0);
  EXPECT_EQ(store().getInt("RewardedVideoCountCharacter32", -1), 0);
  store().setInt("Skin45", 1);
  sm().KeysInitialization();
  EXPECT_EQ(store().getInt("Skin45", -1), 1);
}

TEST_F(Skins, TheChestUnlocksALockedChestKitUntilNoneIsLeft) {
  std::set<int> won;
  for (int i = 0; i < sm().skinCount(SkinManager::kChestPage); ++i) {
    int n = sm().UnlockRandomCharacters(SkinManager::kChestPage);
    EXPECT_TRUE(won.insert(n).second) << "skin " << n << " twice";
  }
  EXPECT_EQ(sm().UnlockRandomCharacters(SkinManager::kChestPage), -1);
  EXPECT_FALSE(sm().IsAvailibleToUnlockCharacters(SkinManager::kChestPage));
}

TEST_F(Skins, AnUnlockedKitDressesTheTeamAndASecondPressTakesItOff) {
  TeamKitDresser& dresser = *pl::service<TeamKitDresser>();
  const SkinKit& zebra = content::skinCatalogue()[1][0];
  open();
  toPage(1);
  press(1, 0);
  EXPECT_EQ(store().getInt("SelectedSkin", -1), -1) << "a locked kit is not put on";
  store().setInt("Skin10", 1);
  press(1, 0);
  EXPECT_EQ(store().getInt("SelectedSkin", -1), 10);
  EXPECT_EQ(dresser.worn(), 10);
  EXPECT_EQ(dresser.shirt().pattern, zebra.pattern);
  EXPECT_EQ(dresser.shorts().color, zebra.shorts);
  EXPECT_TRUE(on(info(1, 0).SelectedImage));
  press(1, 0);
  // The fallback is 0 here, so the -1 must really have been stored by the press. Zero could not
  // stand for no kit, as it is kit 0 of page 0.
  EXPECT_EQ(store().getInt("SelectedSkin", 0), -1);
  EXPECT_EQ(dresser.worn(), -1);
  EXPECT_EQ(dresser.shirt().color, content::defaultTeamKit().shirt);
  EXPECT_FALSE(on(info(1, 0).SelectedImage));
}

// A team in red would look like the other side: while the worn shirt is like the opponents'
// red, they play in white, and back in red once it comes off.
TEST_F(Skins, AKitLikeTheOpponentsShirtPutsThemInTheirAwayKit) {
  // Collects the kinds of shirt on the active opponents. As a set, "home" alone says that at least
  // one shirt was found and that none differs; a side half changed gives two entries. Shirts are
  // picked out by the material's name, so renaming that material empties the set.
  auto opponentShirts = [&] {
    std::set<std::string> seen;
    for (const auto& o : engine->objects()) {
      if (!o->activeInHierarchy() || !o->getComponent<AIController>()) continue;
      std::vector<pl::MeshRenderer*> renderers;
      o->getComponentsInChildren(renderers, false);
      for (const pl::MeshRenderer* r : renderers)
        if (r->material && r->material->name == "Opponent Shirt")
          seen.insert(r->material->color == content::kOpponentAway ? "away" : r->material->color == content::kOpponentRed ? "home" : "other");
    }
    return seen;
  };
  ASSERT_EQ(opponentShirts(), std::set<std::string>{"home"});
  const SkinKit& ember = content::skinCatalogue()[0][1];
  ASSERT_EQ(ember.name, "Ember");
  store().setInt("Skin01", 1);
  open();
  press(0, 1);
  EXPECT_EQ(pl::service<TeamKitDresser>()->worn(), 1);
  EXPECT_EQ(opponentShirts(), std::set<std::string>{"away"});
  press(0, 1);
  EXPECT_EQ(opponentShirts(), std::set<std::string>{"home"}) << "the team's own kit again";
}

TEST_F(Skins, AStoredKitThatIsLockedOrUnknownFallsBackToTheTeamsOwn) {
  struct Case {
    int stored;
    bool unlock;
    int worn;
  };
  // 24 is page 2, kit 4, tried unlocked and then locked; 97 is page 9, kit 7, which is not in the
  // catalogue, so its key of 1 does not help it.
  for (Case c : {Case{24, true, 24}, Case{24, false, -1}, Case{97, true, -1}}) {
    // Without this, the line logged by an earlier load could still be found in a later case.
    pl::log::clearLines();
    store().setInt("SelectedSkin", c.stored);
    store().setInt(GameKeys::skinKey(c.stored / 10, c.stored % 10), c.unlock ? 1 : 0);
    engine->system<pl::SceneManager>()->loadScene("GamePlay");
    frames(2);
    EXPECT_EQ(pl::service<TeamKitDresser>()->worn(), c.worn) << c.stored;
    EXPECT_EQ(pl::log::contains("team wears its own kit"), c.worn < 0) << c.stored;
  }
}

TEST_F(Skins, TurningTheScreenWhileTheCardShowsSwapsItsLayoutAndBack) {
  open();
  seconds(0.5f);  // popped in
  // The smallest side of an element, in canvas units (scales included).
  auto side = [](pl::GameObject& go) {
    const pl::Rect r = go.getComponent<pl::UiElement>()->canvasRect();
    return std::min(r.size.x, r.size.y);
  };
  auto smallest = [&](const char* name) {
    // No name stands for kit 0 of page 0, whose button shares its name with those on other pages.
    // A missing element gives 0, which fails the size checks.
    pl::GameObject* go = name ? engine->find(name) : &info(0, 0).gameObject();
    return go ? side(*go) : 0.0f;
  };
  // Taken once, before the first turn. Both rounds are compared with these same numbers, so a size
  // that drifted a little at each swap would show.
  const float spin = smallest("SkinRouletteBtn"), kit = smallest(nullptr);
  ASSERT_GT(spin, 0);
  for (int turn = 0; turn < 2; ++turn) {
    engine->setScreenSize(960, 540);
    frames(2);
    EXPECT_GE(smallest("SkinRouletteBtn"), 144) << "a finger's size on a landscape screen";
    EXPECT_GE(smallest(nullptr), 144);
    const pl::Rect card = engine->find("SkinSelectionDialogue")->transform().find("Card")->gameObject()
                              .getComponent<pl::UiElement>()->canvasRect();
    EXPECT_GT(card.size.x, card.size.y) << "side by side";
    engine->setScreenSize(540, 960);
    frames(2);
    EXPECT_FLOAT_EQ(smallest("SkinRouletteBtn"), spin) << "the tall layout again, as built";
    EXPECT_FLOAT_EQ(smallest(nullptr), kit);
  }
}

}  // namespace
}  // namespace passline::testing
