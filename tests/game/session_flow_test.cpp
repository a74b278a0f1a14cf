// The life of a level: start, the two ends and their delays, retry and the level advance.
#include "game_fixture.h"
#include "level/level_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "rewards/bucket_rewards.h"
#include "rewards/game_currency_handler.h"
#include "session/game_keys.h"
#include "session/game_manager.h"

namespace passline::testing {
namespace {

// These tests drive levels through the game manager and the buttons, then compare the manager's
// state, the panels on screen, the stored values and the reported events. A level goes from the
// main menu through play to a win or a loss, and Next or Retry reloads the scene, which starts
// again at the menu on the same store. Time moves only as a test steps it, so delayed panels,
// reloads and counters need enough frames before they are read.
class SessionFlow : public GameFixture {
 protected:
  // Looked up on each call, so after a reload it gives the manager of the scene now loaded.
  GameManager& gm() { return *pl::service<GameManager>(); }
  // Leaves the game in GamePlay, the state in which an end is accepted.
  void play() {
    bootLevel(3);
    click("PlayBtn");
  }
};

TEST_F(SessionFlow, BootsIntoTheMainMenuAndPlayStartsTheGame) {
  bootLevel(3);
  ASSERT_NE(pl::service<GameManager>(), nullptr);
  EXPECT_EQ(gm().gamestate, GameState::MainMenu);
  EXPECT_TRUE(shown("MainMenuDialogue"));
  EXPECT_FALSE(shown("GamePlayDialogue"));
  click("PlayBtn");
  EXPECT_EQ(gm().gamestate, GameState::GamePlay);
  EXPECT_FALSE(shown("MainMenuDialogue"));
  EXPECT_TRUE(shown("GamePlayDialogue"));
  seconds(1.5f);
  EXPECT_NEAR(gm().timeT, 1.5f, 0.05f);
}

TEST_F(SessionFlow, AnEndIsAcceptedOnlyDuringPlay) {
  bootLevel(3);
  gm().GameOver(0);
  gm().LevelComplete(0);
  // Both ends were asked for with no delay, so a panel would be up by now had the menu accepted
  // either.
  frames(3);
  EXPECT_EQ(gm().gamestate, GameState::MainMenu);
  EXPECT_FALSE(shown("GameOver"));
  EXPECT_FALSE(shown("LevelComplete"));
}

TEST_F(SessionFlow, GameOverFirstWinsAndItsPanelFollowsAfterTheDelay) {
  play();
  // The loss is due at 1 s. The win asked for at 0.5 s has no delay and would show first if it
  // were accepted; instead nothing is up just after 0.5 s, and the loss panel is there just after
  // 1 s.
  gm().GameOver(1);
  seconds(0.5f);
  gm().LevelComplete(0);
  frames(2);
  EXPECT_EQ(gm().gamestate, GameState::GameOver);
  EXPECT_FALSE(shown("GameOver"));
  seconds(0.5f);
  EXPECT_TRUE(shown("GameOver"));
  EXPECT_FALSE(shown("LevelComplete"));
  EXPECT_FALSE(gm().CalculateTime);
  // The default of -1 tells a missing key from a stored 0: the refused win left the count at zero.
  EXPECT_EQ(store().getInt("LevelWinNumber", -1), 0);
  EXPECT_EQ(lastEvent().name, "level_finish");
  EXPECT_EQ(param(lastEvent(), "result"), "lose");
}

TEST_F(SessionFlow, LevelCompleteFirstWinsCountsTheWinAndSettlesTheLevel) {
  play();
  pl::service<GameCurrencyHandler>()->AddToCoins(12);
  gm().LevelComplete(2);
  gm().GameOver(0);
  // The two readings, at 1.9 s and 2.1 s, bracket the delay of 2 s. The refused loss had no delay,
  // so its panel would have been up long before.
  seconds(1.9f);
  EXPECT_FALSE(shown("LevelComplete"));
  seconds(0.2f);
  EXPECT_TRUE(shown("LevelComplete"));
  EXPECT_FALSE(shown("GameOver"));
  EXPECT_EQ(store().getInt("LevelWinNumber", -1), 1);
  EXPECT_EQ(store().getInt("Coins", -1), 12);
  EXPECT_EQ(store().getInt("RetryStatus", -1), 0);
  // Gives the two coin counters time to finish counting up to 12.
  seconds(1.1f);
  EXPECT_EQ(engine->find("CoinText")->getComponent<pl::Text>()->text(), "12");
  EXPECT_EQ(engine->find("LevelCompleteCointText")->getComponent<pl::Text>()->text(), "12");
  EXPECT_EQ(eventNames().back(), "level_finish");
}

TEST_F(SessionFlow, TheLevelAdvanceReshufflesWhenTheIndexWraps) {
  bootLevel(3);
  struct Step {
    int level, index, passes;
  };
  // Fresh store, three templates: a new order at levels 4, 7 and 10, as each pass begins.
  const Step expected[] = {{2, 2, 1}, {3, 3, 1}, {4, 1, 2}, {5, 2, 2}, {6, 3, 2},
                           {7, 1, 3}, {8, 2, 3}, {9, 3, 3}, {10, 1, 4}};
  // With three templates the index is (level - 1) % 3 + 1 and the pass is (level - 1) / 3 + 1.
  // Level 7, for example, gives 6 % 3 + 1 = 1 and 6 / 3 + 1 = 3, the first level of the third
  // pass.
  for (const Step& s : expected) {
    pl::service<GameManager>()->NextBtn();
    frames(2);  // the reload happens at the end of the frame; the new level starts on the next
    EXPECT_EQ(store().getInt("Level", -1), s.level);
    EXPECT_EQ(store().getInt("LevelIndex", -1), s.index) << "level " << s.level;
    EXPECT_EQ(store().getInt("AllLevelPassage", -1), s.passes) << "level " << s.level;
  }
  EXPECT_EQ(store().getInt("AllLevelCount", -1), 10);
}

TEST_F(SessionFlow, EveryPassPlaysEveryLevelOnceAndNoLevelTwiceInARow) {
  const std::vector<std::string> catalogue = {"001.json", "002.json", "003.json", "004.json", "005.json"};
  for (uint64_t seed : {1u, 7u, 11u, 42u, 2024u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    bootLevel(5);
    // Set after the boot, so the seed governs the orders drawn from here on.
    engine->random().setSeed(seed);
    std::vector<std::string> played;
    for (int level = 0; level < 5 * 5; ++level) {
      // Read before the advance, so the first entry is the level the boot itself loaded.
      played.push_back(playedLevel());
      pl::service<GameManager>()->NextBtn();
      frames(2);
    }
    for (int pass = 0; pass < 5; ++pass) {
      // Pass 2, counted from zero, takes entries 10 to 14. Once sorted they must equal the
      // catalogue, which fails if a level is repeated or left out.
      std::vector<std::string> levels(played.begin() + pass * 5, played.begin() + pass * 5 + 5);
      std::sort(levels.begin(), levels.end());
      EXPECT_EQ(levels, catalogue) << "pass " << pass + 1;
    }
    // The check above already rules out repeats inside a pass, so this one guards the seams, such
    // as entries 4 and 5, where one order ends and the next begins.
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "levels " << i << " and " << i + 1;
    EXPECT_EQ(store().getInt("AllLevelPassage", -1), 6) << "five passes done, the sixth begun";
    engine.reset();
  }
}

TEST_F(SessionFlow, PressingNextTwiceAdvancesOnce) {
  play();
  gm().LevelComplete(0);
  frames(2);
  click("NextBtn");
  // A second press before the frames that finish the reload. Had it counted too, the level would
  // be 3 and not 2.
  gm().NextBtnWithInterstitial();
  frames(2);
  EXPECT_EQ(store().getInt("Level", -1), 2);
  EXPECT_EQ(pl::service<GameManager>()->gamestate, GameState::MainMenu) << "a fresh scene";
}

TEST_F(SessionFlow, RetryReloadsTheSameLevelAndMarksTheRetry) {
  play();
  gm().GameOver(0);
  // Lets the panel with the retry button come up before the click.
  frames(2);
  click("RetryBtn");
  // Stepped one frame at a time because the mark is short-lived: it can be read after this frame,
  // and the level start in the next one clears it.
  frames(1);
  EXPECT_EQ(store().getInt("RetryStatus", -1), 1);
  frames(1);
  EXPECT_EQ(store().getInt("Level", -1), 1);
  EXPECT_EQ(store().getInt("RetryStatus", -1), 0) << "the new level start clears it";
  EXPECT_EQ(gm().gamestate, GameState::MainMenu);

  // This retry comes during play, with no end before it, so the retry itself reports the finish,
  // as a restart.
  gm().StartGame();
  gm().RetryGameplay();
  EXPECT_EQ(lastEvent().name, "level_finish");
  EXPECT_EQ(param(lastEvent(), "result"), "restart");
}

TEST_F(SessionFlow, CoinsOfALostLevelAreGoneAfterTheReloadButGemsStay) {
  play();
  pl::service<GameCurrencyHandler>()->AddToCoins(30);
  pl::service<GameCurrencyHandler>()->AddToGems(5);
  gm().GameOver(0);
  frames(2);
  // The reload reads the wallet back from the store. The coins had not been saved, as no win came,
  // while the gems had.
  gm().RetryGameplay();
  frames(2);
  EXPECT_EQ(pl::service<GameCurrencyHandler>()->Coins, 0);
  EXPECT_EQ(pl::service<GameCurrencyHandler>()->Gems, 5);
}

TEST_F(SessionFlow, DoubleCoinsAddsTheLevelsCoinsAgainAndSkipsTheNextInterstitial) {
  play();
  GameCurrencyHandler& w = *pl::service<GameCurrencyHandler>();
  // Set by hand to give different totals: the balance goes from 120 to 120 + 15 = 135, the level's
  // own coins from 15 to 30.
  w.Coins = 120;
  w.CurrentCoins = 15;
  gm().LevelComplete(0);
  frames(2);
  gm().DoubleCoinLevelCompleteRewardedVideoComplete();
  EXPECT_EQ(w.Coins, 135);
  EXPECT_EQ(w.CurrentCoins, 30);
  EXPECT_EQ(store().getInt("Coins", -1), 135);
  EXPECT_TRUE(gm().skipinterstitial);
  EXPECT_FALSE(shown("LevelCompleteDoubleCoinBtn"));
  // Half a second in, both counters must be strictly between their old and new values, which shows
  // that they count up from the old figure and do not jump or start from zero.
  seconds(0.5f);
  int hud = std::stoi(engine->find("CoinText")->getComponent<pl::Text>()->text());
  int panel = std::stoi(engine->find("LevelCompleteCointText")->getComponent<pl::Text>()->text());
  EXPECT_GT(hud, 120);
  EXPECT_LT(hud, 135);
  EXPECT_GT(panel, 15);
  EXPECT_LT(panel, 30);
  seconds(0.6f);
  EXPECT_EQ(engine->find("CoinText")->getComponent<pl::Text>()->text(), "135");
  EXPECT_EQ(engine->find("LevelCompleteCointText")->getComponent<pl::Text>()->text(), "30");
}

// The HUD's counter on the level-complete card counts up to the new balance from what it
// shows: from the old balance, or from the coins already counted in play, never down again.
TEST_F(SessionFlow, TheHudCounterCountsUpToTheNewBalanceAndNeverDrops) {
  bootLevel(3);
  for (bool countedInPlay : {false, true}) {
    SCOPED_TRACE(countedInPlay ? "coins counted in play" : "coins not yet counted");
    store().setInt("Coins", 3);
    // Reloads so that the wallet starts from the 3 coins just stored; without it the second round
    // would go on from the first round's 28.
    engine->system<pl::SceneManager>()->loadSceneImmediately(kGamePlayScene);
    frames(2);
    click("PlayBtn");
    GameCurrencyHandler& w = *pl::service<GameCurrencyHandler>();
    w.AddToCoins(25);
    // Brings the counter to 3 + 25 = 28 during play, so the win has nothing left to count.
    if (countedInPlay) w.Update_();
    frames(2);
    const pl::Text& hud = *engine->find("CoinText")->getComponent<pl::Text>();
    int shown = std::stoi(hud.text());
    EXPECT_EQ(shown, countedInPlay ? 28 : 3);
    gm().LevelComplete(0);
    bool rose = false;
    // Follows each frame, since a brief drop would not show in the final value.
    for (int f = 0; f < 90; ++f) {
      frames(1);
      const int now = std::stoi(hud.text());
      EXPECT_GE(now, shown) << "the counter dropped at frame " << f;
      rose |= now > shown;
      shown = now;
    }
    EXPECT_EQ(shown, 28);
    // Counted in play, the text must stay at 28 throughout; otherwise it has to climb from 3.
    EXPECT_EQ(rose, !countedInPlay);
  }
}

TEST_F(SessionFlow, TutorialHintsFollowTheirSavedFlags) {
  bootLevel(3);
  EXPECT_FALSE(shown("TutorialDialgue"));
  seconds(1.0f);
  EXPECT_TRUE(shown("TutorialDialgue")) << "fresh store: the drawing hint shows a second after the start";
  gm().TutorialComplete();
  EXPECT_FALSE(shown("TutorialDialgue"));
  EXPECT_EQ(store().getInt("Tutorial", -1), 1);
  ASSERT_EQ(eventNames().back(), "tutorial");
  EXPECT_EQ(param(lastEvent(), "step_name"), "1 draw_Line_by_swiping_finger");
  // Taken before the repeated call, so that one more event would show.
  size_t sent = events().size();
  gm().TutorialComplete();
  EXPECT_EQ(events().size(), sent) << "a done tutorial neither writes nor reports";

  gm().checkTutorialSpring(0);
  frames(2);
  EXPECT_TRUE(shown("TutorialDialgue"));
  EXPECT_FALSE(shown("TutorialText")) << "the spring hint shows the picture only";
  gm().TutorialCompleteSpring();
  EXPECT_EQ(store().getInt("SpringTutorial", -1), 1);
  EXPECT_EQ(param(lastEvent(), "step_name"), "2 draw_line_towards_springboard(powerup)");

  gm().checkTutorial(1);
  seconds(1.1f);
  EXPECT_FALSE(shown("TutorialDialgue")) << "the check hides the panel once the tutorial is done";
}

TEST_F(SessionFlow, TheChestOpensOnAPositiveMultipleOfThreeKeys) {
  bootLevel(3);
  struct Case {
    int keys;
    bool opens;
  };
  // Zero is a multiple of three but not a positive one, so it must not open the chest. Six shows
  // that opening takes all the keys, not just three: the store ends at 0.
  for (Case c : {Case{3, true}, Case{0, false}, Case{2, false}, Case{4, false}, Case{6, true}}) {
    if (shown("ChestDialogue")) {  // closed by the player: a chest left up stays owed
      pl::service<BucketRewards>()->CloseChest(0);
      frames(1);
    }
    store().setInt("Keys", c.keys);
    gm().CheckForChest(0.5f);
    // Just longer than the delay of 0.5 s given to the check.
    seconds(0.6f);
    EXPECT_EQ(shown("ChestDialogue"), c.opens) << c.keys << " keys";
    EXPECT_EQ(store().getInt("Keys", -1), c.opens ? 0 : c.keys);
  }
}

}  // namespace
}  // namespace passline::testing
