// The wallet: the addition rule, the saved balances, the key icons and the coin count-ups.
#include <algorithm>

#include "game_fixture.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "rewards/game_currency_handler.h"
#include "session/ui_manager.h"

namespace passline::testing {
namespace {

// Moves balances through the currency handler and compares its own fields, the saved store and the
// HUD. SetUp boots level 2, so the handler and UI services are there before a test body runs. The
// handler is looked up anew at each w() call, so a test that reloads the scene keeps no reference
// from before the load.
class Wallet : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bootLevel(2);
  }
  GameCurrencyHandler& w() { return *pl::service<GameCurrencyHandler>(); }
  std::string coinText() { return engine->find("CoinText")->getComponent<pl::Text>()->text(); }
};

TEST_F(Wallet, CoinsAndGemsNeverGoBelowZero) {
  struct Case {
    int coins, current, add, coinsAfter, currentAfter;
  };
  // Both totals take the same amount but stop at zero separately: adding -10 to 50 and 4 gives 40
  // and 0, not 40 and -6.
  for (Case c : {Case{5, 0, -10, 0, 0}, Case{50, 4, -10, 40, 0}, Case{10, 3, 7, 17, 10}}) {
    w().Coins = c.coins;
    w().CurrentCoins = c.current;
    w().AddToCoins(c.add);
    EXPECT_EQ(w().Coins, c.coinsAfter);
    EXPECT_EQ(w().CurrentCoins, c.currentAfter);
  }
  // The handler holds 17 by now while the store still reads 0.
  EXPECT_EQ(store().getInt("Coins", -1), 0) << "coins are saved only at chosen moments";
  w().AddToGems(8);
  w().AddToGems(-20);
  EXPECT_EQ(w().Gems, 0);
  EXPECT_EQ(store().getInt("Gems", -1), 0);
  // Counts from the floor of 0: had the debt of 8 - 20 been kept, this would give -8 instead of 4.
  w().AddToGems(4);
  EXPECT_EQ(store().getInt("Gems", -1), 4) << "gems are saved on every change";
}

TEST_F(Wallet, ANegativeSavedBalanceIsReadAsZeroWithOneWarning) {
  store().setInt("Coins", -100);
  store().setInt("Gems", -3);
  pl::log::clearLines();
  engine->system<pl::SceneManager>()->loadScene("GamePlay");
  frames(2);
  EXPECT_EQ(coinText(), "0") << "the HUD never shows a debt";
  EXPECT_EQ(w().Gems, 0);
  w().AddToCoins(5);
  EXPECT_EQ(w().Coins, 5) << "the next coins count from 0, not from the debt";
  // The fallback of 1 differs from the expected 0, so a missing key fails here too.
  EXPECT_EQ(store().getInt("Coins", 1), 0) << "repaired in the store, so every reader agrees";
  EXPECT_EQ(store().getInt("Gems", 1), 0);
  // Read again by the next level: nothing more to report.
  engine->system<pl::SceneManager>()->loadScene("GamePlay");
  frames(2);
  // The log was cleared before the first load, so the counts below span both loads.
  std::vector<std::string> warnings = pl::log::errors();
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) { return w.find("coin") != std::string::npos; }), 1)
      << ::testing::PrintToString(warnings);
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) { return w.find("gem") != std::string::npos; }), 1)
      << ::testing::PrintToString(warnings);
}

TEST_F(Wallet, TheHudShowsTheBalanceAndOneToThreeKeys) {
  w().Coins = 1234;
  w().Update_();
  EXPECT_EQ(coinText(), "1234");
  struct Case {
    int keys, lit;
  };
  // Counts outside 1 to 3 light nothing: 4 keys show no icon rather than a full row.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{-1, 0}}) {
    store().setInt("Keys", c.keys);
    w().UpdateKeys();
    auto& ui = *pl::service<UIManager>();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ui.ChestKeys[i]->activeSelf(), i < c.lit) << c.keys << " keys, HUD icon " << i;
      EXPECT_EQ(ui.SkinSelectionChestKeys[i]->activeSelf(), i < c.lit) << c.keys << " keys, skin icon " << i;
    }
  }
}

TEST_F(Wallet, ACountUpShowsWholeNumbersAndEndsOnItsTarget) {
  std::vector<std::string> seen;
  w().UpdateUIAnimation(0, 7, 1, 1);
  for (int i = 0; i < 70; ++i) {
    frames(1);
    if (seen.empty() || seen.back() != coinText()) seen.push_back(coinText());
  }
  EXPECT_EQ(seen.back(), "7");
  // A fraction would fail here too: stoi reads "3.5" as 3, which is not one more than the "3"
  // before it.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(std::stoi(seen[i]), std::stoi(seen[i - 1]) + 1) << "no skipped or fractional values";
}

TEST_F(Wallet, ANewCountUpOnTheSameIdFreezesTheOldOne) {
  pl::Text& other = engine->createObject("Probe").addComponent<pl::Text>();
  w().UpdateUIAnimation(0, 100, &other, 1, 1);
  seconds(0.5f);
  std::string frozen = other.text();
  // Same id but no text given, so this one runs on the coin text while the first was writing to
  // the probe.
  w().UpdateUIAnimation(500, 600, 1, 1);
  seconds(1.2f);
  EXPECT_EQ(other.text(), frozen) << "the first count-up stops where it stands and never finishes";
  EXPECT_EQ(coinText(), "600");
}

TEST_F(Wallet, ChestKeyRowsStopAtTheFirstMissingIconAndLogIt) {
  auto& ui = *pl::service<UIManager>();
  ui.ChestKeysOnOff(3, false);
  ui.ChestKeysOnOff(5, true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ui.ChestKeys[i]->activeSelf());
  ui.ChestKeysOnOff(3, false);
  ui.SkinSelectionChestKeys.pop_back();
  // The call for 5 keys above overran the rows, so earlier lines are dropped to tie the entry
  // found below to the next call.
  pl::log::clearLines();
  ui.ChestKeysOnOff(3, true);
  EXPECT_TRUE(ui.ChestKeys[2]->activeSelf()) << "the HUD icon is set before the short row fails";
  EXPECT_TRUE(ui.SkinSelectionChestKeys[1]->activeSelf());
  EXPECT_TRUE(pl::log::contains("ChestKeysOnOff"));
}

}  // namespace
}  // namespace passline::testing
