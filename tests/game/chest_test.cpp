// The chest: keys earned by wins and the check that opens it, the shuffle of its cards, three
// openings, and each kind of reward granted once.
#include <cmath>
#include <map>
#include <set>

#include "game_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "rewards/btn_rewards.h"
#include "rewards/button_info.h"
#include "rewards/bucket_rewards.h"
#include "rewards/game_currency_handler.h"
#include "rewards/skin_manager.h"
#include "session/game_keys.h"
#include "session/game_manager.h"

namespace passline::testing {
namespace {

// Plays wins, direct chest checks and card presses through a booted level, then reads the outcome
// from the store, the dialogue and the cards. A win adds a key and the delayed check spends the
// keys when it opens the chest; the helpers run that whole path or only the check. Tests that need
// several chests load the scene again between them while the store keeps its values, so leftovers
// there carry into the next round. Rewards are mostly written over the cards' own, which makes the
// expected totals exact.
pl::Vec2 place(const BtnRewards& b) { return b.gameObject().getComponent<pl::UiElement>()->anchoredPosition(); }

class Chest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bootLevel(3);
    ASSERT_NE(pl::service<BucketRewards>(), nullptr);
  }
  // Looked up on each call instead of kept, so a test that has reloaded the scene works with the
  // instance registered now.
  BucketRewards& chest() { return *pl::service<BucketRewards>(); }
  BtnRewards& card(int i) { return *chest().BucketBtns[i]; }
  // Runs the check with no win before it. The check adds no key itself, so the Keys in the store
  // at this moment decide the outcome.
  void showChest() {
    pl::service<GameManager>()->CheckForChest(0);
    frames(2);
  }
  // Needs the main menu, where the play button is, so a second win has to follow a reload(). The
  // extra tenth of a second carries the clock past the delayed check.
  void win() {
    click("PlayBtn");
    pl::service<GameManager>()->LevelComplete(0);
    seconds(GameManager::Tuning{}.chestCheckSeconds + 0.1f);
  }
  // The next level; a chest that is up is closed first, as the player does (one left up
  // is owed, and the next scene would offer it again).
  void reload() {
    if (shown("ChestDialogue")) chest().CloseChest(0);
    engine->system<pl::SceneManager>()->loadScene("GamePlay");
    frames(2);
  }
  // Gives card i this reward.
  void set(int i, bool coins, bool gems, bool character, double amount) {
    // All four fields are overwritten, so nothing of the card's own reward remains. Several flags
    // may be set together, and coins and gems then share the one amount.
    card(i).coins = coins;
    card(i).gems = gems;
    card(i).character = character;
    card(i).amount = amount;
  }
};

TEST_F(Chest, AFreshStoreOpensAChestOnTheFirstWinAndThenEveryThirdWin) {
  struct Step {
    int keysAfter;
    bool chest;
  };
  // The first win brings the row to 3 and the chest takes it to 0; the next two leave 1 and 2, the
  // fourth makes 3 again, and the fifth shows the count starting over.
  for (Step s : {Step{0, true}, Step{1, false}, Step{2, false}, Step{0, true}, Step{1, false}}) {
    win();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store().getInt("Keys", -1), s.keysAfter);
    EXPECT_EQ(shown("ChestDialogue"), s.chest);
    reload();
  }
}

TEST_F(Chest, NextTakenBeforeTheCheckOpensTheChestFirstAndTheNextPressGoesOn) {
  const int level = store().getInt("Level", 0);
  click("PlayBtn");
  pl::service<GameManager>()->LevelComplete(0);
  // Must stay shorter than the check's delay, or the chest would already be open and the keys
  // spent before the button is pressed.
  seconds(0.5f);
  ASSERT_EQ(store().getInt("Keys", -1), 3) << "the row this win filled";
  click("NextBtn");
  EXPECT_TRUE(shown("ChestDialogue")) << "the chest of this win, not of the next";
  EXPECT_EQ(store().getInt("Keys", -1), 0);
  EXPECT_EQ(store().getInt("Level", 0), level) << "the level is not left under the chest";
  // A full delay from here, on top of the half second already gone, so the check scheduled by the
  // win has come due.
  seconds(GameManager::Tuning{}.chestCheckSeconds);
  EXPECT_EQ(store().getInt("Keys", -1), 0) << "the delayed check finds nothing more";
  for (int i : {0, 1, 2}) ASSERT_TRUE(engine->system<pl::UiSystem>()->click(card(i).gameObject()));
  click("ChestContinueBtn");
  seconds(2.5f);
  ASSERT_FALSE(shown("ChestDialogue"));
  click("NextBtn");
  frames(2);
  EXPECT_EQ(store().getInt("Level", 0), level + 1);
  EXPECT_TRUE(pl::service<GameManager>()->IsMainMenuState());
}

TEST_F(Chest, AKitWonInTheFirstChestStaysUnlockedAndWearableOnceTheKitScreenOpens) {
  win();
  ASSERT_TRUE(shown("ChestDialogue")) << "a fresh store's keys open a chest on the first win";
  BtnRewards* kitCard = nullptr;
  // The kit card is found by its flags, not by an index, and cards that also give coins or gems
  // are passed over.
  for (auto& b : chest().BucketBtns)
    if (b->character && !b->coins && !b->gems) kitCard = b.get();
  ASSERT_NE(kitCard, nullptr) << "the shipped chest holds a kit card";
  ASSERT_TRUE(engine->system<pl::UiSystem>()->click(kitCard->gameObject()));
  const int kit = kitCard->unlockedSkin();
  ASSERT_GE(kit, 0);
  // The kit card was the first pick, so picks starts at 1. It grows only when a closed card is
  // opened, while i moves past the open one.
  for (int i = 0, picks = 1; picks < BucketRewards::kOpenings; ++i)
    if (!card(i).Opened) {
      ASSERT_TRUE(engine->system<pl::UiSystem>()->click(card(i).gameObject()));
      ++picks;
    }
  click("ChestContinueBtn");
  seconds(2.5f);
  click("NextBtn");
  frames(2);
  // The kit screen must open after the grant: this is the moment when missing keys are written,
  // and the kit's key must survive it.
  click("SkinBtn");
  SkinManager& skins = *pl::service<SkinManager>();
  EXPECT_FALSE(skins.IsLocked(SkinManager::kChestPage, kit)) << "opening the kit screen took the kit away";
  skins.scrollsnap->setPage(SkinManager::kChestPage);
  ASSERT_TRUE(engine->system<pl::UiSystem>()->click(skins.buttonInfo(SkinManager::kChestPage, kit)->gameObject()));
  // Page and kit are stored as one number: kit 2 of this page is kChestPage * 10 + 2.
  EXPECT_EQ(store().getInt("SelectedSkin", -1), SkinManager::kChestPage * 10 + kit);
  EXPECT_EQ(store().getInt(GameKeys::rewardedVideoCountKey(SkinManager::kRewardedPage, 0), -1), 0)
      << "the keys that were missing are still written";
}

TEST_F(Chest, TheCheckOpensOnlyOnAPositiveMultipleOfThree) {
  // Zero is divisible by three as well, so it checks the "positive" half of the condition.
  for (int keys : {0, 2, 4, 3, 6}) {
    store().setInt("Keys", keys);
    showChest();
    const bool opens = keys > 0 && keys % 3 == 0;
    EXPECT_EQ(shown("ChestDialogue"), opens) << keys << " keys";
    // An opened chest takes the whole row: 6 keys fall to 0, not to 3.
    EXPECT_EQ(store().getInt("Keys", -1), opens ? 0 : keys);
    reload();
  }
}

TEST_F(Chest, OpeningClosesEveryCardAndShufflesPlacesKeepingEachRewardOnce) {
  const int n = static_cast<int>(chest().BucketBtns.size());
  std::map<std::string, int> placeCount;  // card 0's place, over many chests
  std::set<std::pair<float, float>> places;
  for (auto& b : chest().BucketBtns) places.insert({place(*b).x, place(*b).y});
  std::multiset<double> rewards;
  // Folds kind and amount into one number: 50 coins give 1050, and 30 of both coins and gems 3030.
  // Amounts under 1000 keep the kinds apart, and a multiset still counts two equal rewards twice.
  for (auto& b : chest().BucketBtns) rewards.insert(b->amount + (b->coins ? 1000 : 0) + (b->gems ? 2000 : 0) + (b->character ? 4000 : 0));
  const int chests = 90 * n;
  for (int round = 0; round < chests; ++round) {
    // A different card is left open each round, so the checks below see that opening the chest
    // closes it again.
    card(round % n).Opened = true;
    chest().OpenChest();
    std::set<std::pair<float, float>> now;
    std::multiset<double> after;
    for (auto& b : chest().BucketBtns) {
      EXPECT_FALSE(b->Opened);
      EXPECT_FALSE(b->RewardImage->gameObject().activeSelf());
      now.insert({place(*b).x, place(*b).y});
      after.insert(b->amount + (b->coins ? 1000 : 0) + (b->gems ? 2000 : 0) + (b->character ? 4000 : 0));
      if (b->gameObject().name() == "0")
        ++placeCount[std::to_string(place(*b).x) + "," + std::to_string(place(*b).y)];
    }
    // Two cards on one place would leave this set smaller than the first one, so equality also
    // rules out overlaps.
    ASSERT_EQ(now, places) << "the cards keep the same set of places";
    ASSERT_EQ(after, rewards) << "rewards stay with their cards";
  }
  // Card 0 lands on every place about equally often (90 expected each).
  EXPECT_EQ(static_cast<int>(placeCount.size()), n);
  // With 90 expected, an even shuffle has a standard deviation below 9.5, so the limits lie more
  // than four deviations away and chance rarely crosses them.
  for (auto& [place, count] : placeCount) EXPECT_TRUE(count > 50 && count < 130) << place << ": " << count;
}

TEST_F(Chest, ThreeCardsOpenAndTheFourthGrantsNothing) {
  showChest();
  // Four equal gem cards make the total count the grants: three give 30, and a fourth would show
  // as 40.
  for (int i = 0; i < 4; ++i) set(i, false, true, false, 10);
  for (int i = 0; i < 3; ++i) card(i).GiveRewardBtn();
  EXPECT_EQ(store().getInt("Gems", -1), 30);
  EXPECT_TRUE(shown("ChestContinueBtn")) << "the way out shows once the picks are used";
  card(3).GiveRewardBtn();
  EXPECT_EQ(store().getInt("Gems", -1), 30);
  EXPECT_FALSE(card(3).Opened);
  EXPECT_FALSE(card(3).RewardImage->gameObject().activeSelf());
  EXPECT_EQ(chest().count, 3);
}

TEST_F(Chest, ACardOpensOnceAndTurnsItsPictureOver) {
  showChest();
  set(0, false, true, false, 25.9);
  // The second call comes with no time between, while the picture is still turning. A double grant
  // would read 50 instead of 25.
  card(0).GiveRewardBtn();
  card(0).GiveRewardBtn();
  EXPECT_EQ(store().getInt("Gems", -1), 25) << "amounts are truncated, and granted once";
  EXPECT_EQ(chest().count, 1);
  pl::GameObject& picture = card(0).RewardImage->gameObject();
  EXPECT_TRUE(picture.activeSelf());
  EXPECT_NEAR(picture.transform().localEulerAngles().y, 180, 0.5f) << "turned away at first";
  seconds(0.6f);
  // Adding 360 before the remainder makes a full turn, read as 360, count as 0.
  EXPECT_NEAR(std::fmod(picture.transform().localEulerAngles().y + 360, 360), 0, 0.5f);
  EXPECT_NEAR(picture.transform().localScale().x, 1, 0.01f);
  EXPECT_FALSE(card(0).ClosedFace->activeSelf());
}

TEST_F(Chest, EachKindOfRewardIsGrantedThroughTheWalletOrTheSkins) {
  struct Case {
    bool coins, gems, character;
    double amount;
    int coinsAfter, gemsAfter, chestKitsAfter;
  };
  // The mixed cases show that one card can grant two kinds at once, and 7.5 gems that the fraction
  // is dropped.
  for (Case c : {Case{true, false, false, 50, 50, 0, 0}, Case{false, true, false, 7.5, 0, 7, 0},
                 Case{false, false, true, 0, 0, 0, 1}, Case{true, false, true, 20, 20, 0, 1},
                 Case{true, true, false, 30, 30, 30, 0}}) {
    showChest();
    set(0, c.coins, c.gems, c.character, c.amount);
    card(0).GiveRewardBtn();
    EXPECT_EQ(store().getInt("Coins", -1), c.coinsAfter) << "coins are saved at once: the next level reloads";
    EXPECT_EQ(store().getInt("Gems", -1), c.gemsAfter);
    int kits = 0;
    for (int n = 0; n < pl::service<SkinManager>()->skinCount(SkinManager::kChestPage); ++n)
      kits += !pl::service<SkinManager>()->IsLocked(SkinManager::kChestPage, n);
    EXPECT_EQ(kits, c.chestKitsAfter);
    // The store outlives the reload, so coins, gems and kits go back to none here; otherwise the
    // next case would count this one's rewards too.
    store().setInt("Coins", 0);
    store().setInt("Gems", 0);
    for (int n = 0; n < 6; ++n) store().setInt(GameKeys::skinKey(SkinManager::kChestPage, n), 0);
    reload();
  }
}

TEST_F(Chest, ContinueFlysTheCoinsWonAndClosesTheChest) {
  showChest();
  set(0, true, false, false, 40);
  // Only card 0 gives coins, so the 40 on the counter at the end can come from nowhere else.
  for (int i = 1; i < 3; ++i) set(i, false, true, false, 1);
  for (int i = 0; i < 3; ++i) card(i).GiveRewardBtn();
  click("ChestContinueBtn");
  EXPECT_TRUE(shown("ChestDialogue")) << "the coins fly first";
  seconds(2.0f);
  EXPECT_FALSE(shown("ChestDialogue"));
  EXPECT_EQ(engine->find("CoinText")->getComponent<pl::Text>()->text(), "40");
}

}  // namespace
}  // namespace passline::testing
