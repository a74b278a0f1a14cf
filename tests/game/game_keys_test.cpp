// The saved progress: first-run defaults, read defaults, composed keys and the order record.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "session/game_keys.h"

namespace passline {
namespace {

// Every test gets its own engine and store. `store` is borrowed from `engine`, so `engine` must
// stay declared first: members are initialised in the order they are declared.
struct Keys : ::testing::Test {
  std::unique_ptr<pl::Engine> engine = pl::createEngine({});
  pl::Store& store = *engine->system<pl::Store>();
  // Each call adds a further GameKeys object over the same store, which is how a test plays a
  // second start of the game.
  GameKeys& make() { return engine->createObject("GameKeys").addComponent<GameKeys>(); }
};

TEST_F(Keys, FirstRunWritesTheFifteenDefaultsAndASecondCreationWritesNothing) {
  make();
  std::vector<pl::StoreEntry> expected = {
      {"AllLevelCount", 0}, {"AllLevelPassage", 1}, {"Coins", 0},       {"DistancePatchIndex", 0},
      {"GameVersion1", 1},  {"Gems", 0},            {"HighScore", 0},   {"Keys", 3},
      {"Level", 1},         {"LevelIndex", 1},      {"LevelWinNumber", 0}, {"RateUsStatus", 0},
      {"RetryStatus", 0},   {"SpringTutorial", 0},  {"Tutorial", 0},
  };
  // Comparing the whole list checks order as well as content, so `expected` is kept sorted by key,
  // and one extra or missing default fails.
  EXPECT_EQ(store.entries(), expected);
  // 250 differs from the default of 0, so a reset would show. The fallback of -1 below differs
  // from both, so a lost key would show too.
  store.setInt("Coins", 250);
  make();
  EXPECT_EQ(store.getInt("Coins", -1), 250) << "a second creation must not reset progress";
}

TEST_F(Keys, AbsentKeysReadAsTheirDefaultsWithoutWriting) {
  // With the version marker already there, creation skips the first-run defaults and the other
  // keys stay absent.
  store.setInt("GameVersion1", 1);
  GameKeys& k = make();
  EXPECT_EQ(store.entries().size(), 1u);
  EXPECT_EQ(k.GetLevelNumber(), 1);
  EXPECT_EQ(k.GetLevelIndexNumber(), 1);
  EXPECT_EQ(k.GetAllLevelPessage(), 1);
  // Keys reads as 0 here although a first run writes 3. The read default and the first-run default
  // are separate values, and changing one does not change the other.
  for (int v : {k.GetCoins(), k.GetGems(), k.GetKeys(), k.GetLevelWinCount(), k.GetAllLevelCount(),
                k.GetHighestScore(), k.GetDistancePatchIndex(), k.GetTutorial(), k.GetTutorialSpring(),
                k.GetRateUsStatus(), k.GetSkin(0, 0), k.GetRewardedVideoCountCharacter(2, 3)})
    EXPECT_EQ(v, 0);
  EXPECT_FALSE(k.GetLevelRandomizationOrder().has_value());
  // Counted again after the reads, since a getter that stored its default would raise the number
  // above one.
  EXPECT_EQ(store.entries().size(), 1u);
}

// A save written by earlier builds, as fixed key/values: every accessor reads it under the same
// names, and every setter writes back under them, so progress carries over from build to build.
TEST_F(Keys, ASaveOfEarlierBuildsReadsAndWritesUnderTheSameNames) {
  // Kept sorted by key, because it is compared directly with the store's entries. Renaming a key
  // in GameKeys would make players lose that part of their progress, and this list is what catches
  // it.
  const std::vector<pl::StoreEntry> saved = {
      {"AllLevelCount", 41}, {"AllLevelPassage", 2}, {"ChestOpened", "Card2 Card0"}, {"ChestPending", 1},
      {"Coins", 1234},       {"DistancePatchIndex", 5}, {"GameVersion1", 1},  {"Gems", 17},
      {"HighScore", 88},     {"Keys", 2},           {"Level", 37},          {"LevelIndex", 12},
      {"LevelWinNumber", 30}, {"RateUsStatus", 1},  {"RetryStatus", 1},     {"SelectedSkin", 13},
      {"SettingMusic", 0},   {"SettingSound", 0},   {"Skin13", 1},          {"SpringTutorial", 1},
      {"Tutorial", 1},
  };
  for (const auto& e : saved) {
    // An entry holds either a 64-bit integer or a string, while setInt takes 32 bits. The
    // narrowing is harmless for the small numbers in this list.
    if (auto* i = std::get_if<int64_t>(&e.value)) store.setInt(e.key, static_cast<int32_t>(*i));
    else store.setString(e.key, std::get<std::string>(e.value));
  }
  // Created only after the store is filled, so that it meets the version marker and takes the save
  // as it is.
  GameKeys& k = make();
  EXPECT_EQ(store.entries(), saved) << "a save with the version marker is not initialised again";
  EXPECT_EQ(k.GetAllLevelCount(), 41);
  EXPECT_EQ(k.GetAllLevelPessage(), 2);
  EXPECT_EQ(k.GetChestOpened(), "Card2 Card0");
  EXPECT_TRUE(k.GetChestPending());
  EXPECT_EQ(k.GetCoins(), 1234);
  EXPECT_EQ(k.GetDistancePatchIndex(), 5);
  EXPECT_EQ(k.GetGems(), 17);
  EXPECT_EQ(k.GetHighestScore(), 88);
  EXPECT_EQ(k.GetKeys(), 2);
  EXPECT_EQ(k.GetLevelNumber(), 37);
  EXPECT_EQ(k.GetLevelIndexNumber(), 12);
  EXPECT_EQ(k.GetLevelWinCount(), 30);
  EXPECT_EQ(k.GetRateUsStatus(), 1);
  EXPECT_EQ(k.GetSelectedSkin(), 13);
  EXPECT_FALSE(k.GetMusicOn());
  EXPECT_FALSE(k.GetSoundOn());
  // Group 1 and number 3 are joined into the key Skin13 of the list above.
  EXPECT_EQ(k.GetSkin(1, 3), 1);
  EXPECT_EQ(k.GetTutorialSpring(), 1);
  EXPECT_EQ(k.GetTutorial(), 1);

  // Writing the same values back through the setters leaves the save as it was, to the letter.
  k.SetAllLevelCount(41), k.SetAllLevelPessage(2), k.SetChestOpened("Card2 Card0"), k.SetChestPending(true);
  k.SetCoins(1234), k.SetDistancePatchIndex(5), k.SetGameVerionKey(1, 1), k.SetGems(17);
  k.SetHighestScore(88), k.SetKeys(2), k.SetLevelNumber(37), k.SetLevelIndexNumber(12);
  k.SetLevelWinCount(30), k.SetRateUsStatus(1), k.SetRetryStatus(1), k.SetSelectedSkin(13);
  k.SetMusicOn(false), k.SetSoundOn(false), k.SetSkin(1, 3, 1), k.SetTutorialSpring(1), k.SetTutorial(1);
  // An equal list shows that no setter used a different spelling, which would have added an entry.
  // RetryStatus has no getter check above, so this is where it is covered.
  EXPECT_EQ(store.entries(), saved);
}

TEST_F(Keys, SavedValuesBelowTheirFloorAreRepairedOnceAndOthersAreReturnedAsStored) {
  store.setInt("GameVersion1", 1);
  store.setInt("Coins", -50);
  store.setInt("Gems", -1);
  store.setInt("Level", -3);
  store.setInt("Keys", -2);  // no floor: the chest rules decide what a negative count means
  GameKeys& k = make();
  // Coins and Gems have a floor of 0 and Level has one of 1, so -50, -1 and -3 become 0, 0 and 1.
  EXPECT_EQ(k.GetCoins(), 0);
  EXPECT_EQ(k.GetGems(), 0);
  EXPECT_EQ(k.GetLevelNumber(), 1);
  EXPECT_EQ(k.GetKeys(), -2);
  // The fallback of 99 cannot be mistaken for a repaired value, so reading 0 proves the key was
  // rewritten in the store and not just corrected on the way out.
  EXPECT_EQ(store.getInt("Coins", 99), 0) << "the repair is stored, so the next run reads it too";
  EXPECT_EQ(store.getInt("Level", 99), 1);
  EXPECT_TRUE(k.GetSoundOn()) << "the switches are on until turned off";
  EXPECT_EQ(k.GetSelectedSkin(), -1);
}

// Saves already hold these spellings, so adding a separator or padding the numbers would cut
// players off from the skins and counts stored under them.
TEST_F(Keys, ComposedKeysAppendNumbersWithoutSeparators) {
  EXPECT_EQ(GameKeys::skinKey(0, 0), "Skin00");
  EXPECT_EQ(GameKeys::skinKey(3, 12), "Skin312");
  EXPECT_EQ(GameKeys::skinKey(1, 10), "Skin110");
  EXPECT_EQ(GameKeys::rewardedVideoCountKey(2, 5), "RewardedVideoCountCharacter25");
  EXPECT_EQ(GameKeys::versionKey(1), "GameVersion1");
}

TEST_F(Keys, TheLevelOrderIsStoredAsCompactJsonAndReadBack) {
  GameKeys& k = make();
  // The outer braces make the record and the inner ones its `order` list.
  k.SetLevelRandomizationOrder({{2, 0, 1}});
  EXPECT_EQ(store.getString("LevelsRandomizationOrder", ""), R"({"order":[2,0,1]})");
  auto back = k.GetLevelRandomizationOrder();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->order, (std::vector<int32_t>{2, 0, 1}));
}

TEST_F(Keys, DamagedOrderTextsGiveNoRecord) {
  GameKeys& k = make();
  // The texts go from no JSON at all, through a wrong shape or element type, to numbers that do
  // not fit. 99999999999 is above the 32-bit limit of 2147483647, and the last one is the largest
  // unsigned 64-bit value, which would turn into -1 if it were simply cast.
  for (const char* text : {"", "not json", R"({"order":"x"})", R"({"order":[1,"a"]})", "[1,2]", R"({"other":[1]})",
                           R"({"order":[0,99999999999]})", R"({"order":[-1,0]})", R"({"order":[18446744073709551615]})"}) {
    // The same GameKeys object reads every text, so the order has to come from the store on each
    // call and not from a remembered copy.
    store.setString("LevelsRandomizationOrder", text);
    EXPECT_FALSE(k.GetLevelRandomizationOrder().has_value()) << text;
  }
}

}  // namespace
}  // namespace passline
