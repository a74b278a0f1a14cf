// The saved progress: first-run defaults, read defaults, composed keys and the order record.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "session/game_keys.h"

namespace passline {
namespace {

// Runs GameKeys on a bare engine without the game. The engine must be declared before the store,
// because members are initialised in that order and the reference is taken from the engine.
struct Keys : ::testing::Test {
  std::unique_ptr<pl::Engine> engine = pl::createEngine({});
  pl::Store& store = *engine->system<pl::Store>();
  // Each call adds another GameKeys component over the same store, which is how a test imitates a
  // later start of the game.
  GameKeys& make() { return engine->createObject("GameKeys").addComponent<GameKeys>(); }
};

TEST_F(Keys, FirstRunWritesTheFifteenDefaultsAndASecondCreationWritesNothing) {
  make();
  // The comparison depends on order, so the defaults are listed sorted by key.
  std::vector<pl::StoreEntry> expected = {
      {"AllLevelCount", 0}, {"AllLevelPassage", 1}, {"Coins", 0},       {"DistancePatchIndex", 0},
      {"GameVersion1", 1},  {"Gems", 0},            {"HighScore", 0},   {"Keys", 3},
      {"Level", 1},         {"LevelIndex", 1},      {"LevelWinNumber", 0}, {"RateUsStatus", 0},
      {"RetryStatus", 0},   {"SpringTutorial", 0},  {"Tutorial", 0},
  };
  EXPECT_EQ(store.entries(), expected);
  store.setInt("Coins", 250);
  make();
  EXPECT_EQ(store.getInt("Coins", -1), 250) << "a second creation must not reset progress";
}

TEST_F(Keys, AbsentKeysReadAsTheirDefaultsWithoutWriting) {
  // The version key marks the first run as done. Creating GameKeys then writes no defaults, and
  // the getters really face absent keys; the entry count stays at 1 before and after the reads.
  store.setInt("GameVersion1", 1);
  GameKeys& k = make();
  EXPECT_EQ(store.entries().size(), 1u);
  EXPECT_EQ(k.GetLevelNumber(), 1);
  EXPECT_EQ(k.GetLevelIndexNumber(), 1);
  EXPECT_EQ(k.GetAllLevelPessage(), 1);
  for (int v : {k.GetCoins(), k.GetGems(), k.GetKeys(), k.GetLevelWinCount(), k.GetAllLevelCount(),
                k.GetHighestScore(), k.GetDistancePatchIndex(), k.GetTutorial(), k.GetTutorialSpring(),
                k.GetRateUsStatus(), k.GetSkin(0, 0), k.GetRewardedVideoCountCharacter(2, 3)})
    EXPECT_EQ(v, 0);
  EXPECT_FALSE(k.GetLevelRandomizationOrder().has_value());
  EXPECT_EQ(store.entries().size(), 1u);
}

// Saved progress is found again by these exact texts. Changing how they are composed would leave
// values already stored under the old keys unread.
TEST_F(Keys, ComposedKeysAppendNumbersWithoutSeparators) {
  EXPECT_EQ(GameKeys::skinKey(0, 0), "Skin00");
  EXPECT_EQ(GameKeys::skinKey(3, 12), "Skin312");
  EXPECT_EQ(GameKeys::skinKey(1, 10), "Skin110");
  EXPECT_EQ(GameKeys::rewardedVideoCountKey(2, 5), "RewardedVideoCountCharacter25");
  EXPECT_EQ(GameKeys::versionKey(1), "GameVersion1");
}

TEST_F(Keys, TheLevelOrderIsStoredAsCompactJsonAndReadBack) {
  GameKeys& k = make();
  k.SetLevelRandomizationOrder({{2, 0, 1}});
  EXPECT_EQ(store.getString("LevelsRandomizationOrder", ""), R"({"order":[2,0,1]})");
  auto back = k.GetLevelRandomizationOrder();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->order, (std::vector<int32_t>{2, 0, 1}));
}

TEST_F(Keys, DamagedOrderTextsGiveNoRecord) {
  GameKeys& k = make();
  // One bad entry rejects the whole order. 99999999999 does not fit in 32 bits, -1 is negative,
  // and 18446744073709551615 is the largest unsigned 64-bit number, which a plain cast to int32_t
  // would turn into -1.
  for (const char* text : {"", "not json", R"({"order":"x"})", R"({"order":[1,"a"]})", "[1,2]", R"({"other":[1]})",
                           R"({"order":[0,99999999999]})", R"({"order":[-1,0]})", R"({"order":[18446744073709551615]})"}) {
    store.setString("LevelsRandomizationOrder", text);
    EXPECT_FALSE(k.GetLevelRandomizationOrder().has_value()) << text;
  }
}

}  // namespace
}  // namespace passline
