// Saved progress as a player meets it across runs: a store file with a damaged header keeps
// its progress and goes on saving wins; a win is kept whole or not at all.
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_fixture.h"
#include "platform/store/file_mirror.h"
#include "platform/ui/text.h"
#include "rewards/btn_rewards.h"
#include "rewards/bucket_rewards.h"
#include "rewards/game_currency_handler.h"
#include "session/game_manager.h"
#include "tests/platform/map_mirror.h"

namespace passline::testing {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavedProgress : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    storeFile = (levelsDir.parent_path() / (levelsDir.filename().string() + ".db")).string();
    writeLevels(3);
  }
  void TearDown() override {
    GameFixture::TearDown();
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".corrupt-1", ".corrupt-1-wal", ".corrupt-1-shm"})
      fs::remove(storeFile + suffix);
  }
  GameManager& gm() { return *pl::service<GameManager>(); }
  // Plays the level to a win and lets its panel settle.
  void win() {
    click("PlayBtn");
    gm().LevelComplete(0);
    seconds(0.5f);
  }
  // What the next run finds.
  int saved(const char* key) {
    engine.reset();
    pl::Store s;
    EXPECT_EQ(s.open(storeFile), pl::Store::OpenResult::Opened);
    return s.getInt(key, -1);
  }
};

struct HeaderBytes {
  const char* name;
  char writeVersion, readVersion;
};

class DamagedHeader : public SavedProgress, public ::testing::WithParamInterface<HeaderBytes> {};

// SQLite opens a file with write version 3 read-only, and one with read version 3 (or 255)
// not at all: either way no later win would ever be saved.
TEST_P(DamagedHeader, KeepsTheProgressAsideAndInAFreshStoreThatSavesTheNextWin) {
  boot();
  frames(2);
  win();
  store().setInt("Coins", 70);
  const int wins = store().getInt("LevelWinNumber", -1), keys = store().getInt("Keys", -1);
  ASSERT_EQ(wins, 1);
  engine.reset();
  std::string bytes = readBytes(storeFile);
  ASSERT_GT(bytes.size(), 20u);
  bytes[18] = GetParam().writeVersion;
  bytes[19] = GetParam().readVersion;
  std::ofstream(storeFile, std::ios::binary | std::ios::trunc) << bytes;

  boot();
  frames(2);
  EXPECT_EQ(store().status(), pl::Store::Status::Saving);
  EXPECT_EQ(store().getInt("Coins", -1), 70) << "the rows of the damaged file are kept";
  EXPECT_EQ(store().getInt("Keys", -1), keys) << "the first-run values must not start over";
  EXPECT_EQ(store().getInt("LevelWinNumber", -1), wins);
  EXPECT_EQ(readBytes(storeFile + ".corrupt-1"), bytes) << "the damaged file is kept aside as it was";
  win();
  EXPECT_EQ(saved("LevelWinNumber"), wins + 1);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DamagedHeader,
                         ::testing::Values(HeaderBytes{"WriteVersion3", 3, 1}, HeaderBytes{"ReadVersion3", 1, 3},
                                           HeaderBytes{"Both255", '\xff', '\xff'}),
                         [](const auto& info) { return std::string(info.param.name); });

// The web page's files, kept in a mirror that refuses copies from a chosen one on, as a full
// quota does; `play` runs in a booted game, and `check` reads what the next page load finds.
class MirroredProgress : public SavedProgress {
 protected:
  template <typename Play, typename Check>
  void eachRefusal(int copies, Play play, Check check) {
    for (int refused = 1; refused <= copies; ++refused) {
      SCOPED_TRACE("the storage refuses copy " + std::to_string(refused) + " and those after it");
      pl::test::MapMirror mirror;
      const std::string folder = levelsDir.string() + "-mirror/";
      fs::remove_all(folder);
      fs::create_directories(folder);
      ASSERT_TRUE(pl::installFileMirror(mirror, folder));
      storeFile = folder + "progress.db";
      play(mirror, refused);
      engine.reset();
      fs::remove_all(folder);
      fs::create_directories(folder);
      for (const auto& [path, bytes] : mirror.files) std::ofstream(path, std::ios::binary) << bytes;
      mirror.refuseFrom = 0;
      {
        pl::Store next;
        next.open(storeFile);
        check(next);
      }
      pl::removeFileMirror();
      fs::remove_all(folder);
    }
  }
};

TEST_F(MirroredProgress, AWinIsSavedWholeOrNotAtAll) {
  eachRefusal(
      4,
      [&](pl::test::MapMirror& mirror, int refused) {
        boot();
        frames(2);
        click("PlayBtn");
        pl::service<GameCurrencyHandler>()->AddToCoins(25);  // picked up in play; the win saves them
        mirror.refuseFrom = mirror.saves + refused;
        gm().LevelComplete(0);
        seconds(0.5f);
      },
      [](pl::Store& next) {
        const int wins = next.getInt("LevelWinNumber", -1), coins = next.getInt("Coins", -1);
        EXPECT_TRUE((wins == 0 && coins == 0) || (wins == 1 && coins == 25))
            << "part of a win was kept: LevelWinNumber " << wins << ", Coins " << coins;
      });
}

// The keys a chest takes and the chest owed go together: a next run with neither would have
// lost the chest the player had earned.
TEST_F(MirroredProgress, KeysSpentOnAChestAndTheChestOwedAreSavedTogether) {
  eachRefusal(
      8,
      [&](pl::test::MapMirror& mirror, int refused) {
        boot();
        frames(2);
        ASSERT_EQ(store().getInt("Keys", -1), 3) << "a fresh store starts with three keys";
        mirror.refuseFrom = mirror.saves + refused;
        gm().CheckForChest(0);
        frames(2);
      },
      [&](pl::Store& next) {
        const int keys = next.getInt("Keys", -1), owed = next.getInt("ChestPending", 0);
        EXPECT_TRUE((keys == 3 && owed == 0) || (keys == 0 && owed == 1))
            << "part of the chest's purchase was kept: Keys " << keys << ", ChestPending " << owed;
      });
}

// A card's reward and the card's place among those turned over go together: a next run that
// had the coins but not the card would let it be picked again, one that had the card but not
// the coins would have taken the pick for nothing.
TEST_F(MirroredProgress, AChestCardIsSavedWholeOrNotAtAll) {
  std::string name;
  eachRefusal(
      8,
      [&](pl::test::MapMirror& mirror, int refused) {
        boot();
        frames(2);
        gm().CheckForChest(0);  // a fresh store starts with three keys
        frames(2);
        ASSERT_NE(pl::service<BucketRewards>(), nullptr);
        BtnRewards& card = *pl::service<BucketRewards>()->BucketBtns[0];
        card.coins = true;
        card.gems = card.character = false;
        card.amount = 40;
        name = card.gameObject().name();
        mirror.refuseFrom = mirror.saves + refused;
        card.GiveRewardBtn();
      },
      [&](pl::Store& next) {
        const int coins = next.getInt("Coins", -1);
        const bool recorded = next.getString("ChestOpened", "") == name;
        EXPECT_EQ(next.getInt("ChestPending", -1), 1);
        EXPECT_TRUE((coins == 0 && !recorded) || (coins == 40 && recorded))
            << "part of a pick was kept: Coins " << coins << ", ChestOpened '" << next.getString("ChestOpened", "")
            << "'";
      });
}

// The marker "GameVersion1" stops the set-up for good: a store holding it without the other
// first-run values would read "Keys" 0 instead of 3 for ever.
TEST_F(MirroredProgress, TheFirstRunSetUpIsSavedWholeOrNotAtAll) {
  eachRefusal(
      12, [&](pl::test::MapMirror& mirror, int refused) {
        // Past the copies that opening a fresh store takes (counted on another one): the
        // set-up's own are refused.
        { pl::Store probe; probe.open(storeFile + "-probe"); }
        mirror.files.clear();
        mirror.refuseFrom = mirror.saves + refused;
        mirror.saves = 0;
        boot();
        frames(2);
      },
      [](pl::Store& next) {
        if (!next.hasKey("GameVersion1")) return;
        EXPECT_EQ(next.getInt("Keys", -1), 3);
        EXPECT_TRUE(next.hasKey("RetryStatus")) << "the last first-run value is missing";
      });
}

// The notice the player reads, by the store's state: another program's file is read, never
// written, and the notice says so on the menu and in play.
TEST_F(SavedProgress, TheNoticeSaysWhyProgressIsNotSavedOnTheMenuAndInPlay) {
  fs::remove(storeFile);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE photos (id INTEGER PRIMARY KEY)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  boot();
  frames(2);
  const char* expected = "Progress can't be saved: the file belongs to another program";
  ASSERT_TRUE(shown("StoreNoticeText"));
  EXPECT_EQ(engine->find("StoreNoticeText")->getComponent<pl::Text>()->text(), expected);
  win();
  EXPECT_TRUE(shown("StoreNoticeText")) << "in play and after, as on the menu";
}

// A save that fails in play (the page's storage full) brings the notice up; the next save
// that works takes it away, and nothing of the run is lost.
TEST_F(MirroredProgress, TheNoticeComesWithAFailedSaveAndGoesWhenSavingWorksAgain) {
  eachRefusal(
      1,
      [&](pl::test::MapMirror& mirror, int) {
        boot();
        frames(2);
        EXPECT_FALSE(shown("StoreNoticeText"));
        click("PlayBtn");
        mirror.refuse = true;
        gm().LevelComplete(0);
        seconds(0.5f);
        ASSERT_TRUE(shown("StoreNoticeText"));
        EXPECT_EQ(engine->find("StoreNoticeText")->getComponent<pl::Text>()->text(),
                  "Progress can't be saved: the browser's storage is full");
        mirror.refuse = false;
        click("NextBtn");
        frames(3);
        EXPECT_FALSE(shown("StoreNoticeText"));
      },
      [](pl::Store& next) { EXPECT_EQ(next.getInt("LevelWinNumber", 0), 1); });
}

// A second run on a store that a first run keeps shows the saved progress, read-only, and
// says why, instead of a fresh level-1 game.
TEST_F(SavedProgress, ASecondRunOnAStoreInUseShowsItsProgressReadOnly) {
  pl::Store first;
  ASSERT_EQ(first.open(storeFile), pl::Store::OpenResult::Created);
  first.setInt("GameVersion1", 1);
  first.setInt("Level", 6);
  first.setInt("LevelIndex", 2);
  const fs::path script = levelsDir.parent_path() / (levelsDir.filename().string() + ".script");
  std::ofstream(script) << "wait 10f\n"
                           "expect store.status == \"read-only\"\n"
                           "expect store.Level == 6\n"
                           "expect ui.texts.GamePlayLevelNumberText == \"Level 6\"\n"
                           "expect ui.texts.StoreNoticeText == \"Progress can't be saved: another run of the game "
                           "is using it\"\n";
  const std::string cmd = "'" PASSLINE_SIM "' --levels '" + levelsDir.string() + "' --start GamePlay --store '" +
                          storeFile + "' --script '" + script.string() + "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  fs::remove(script);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second run did not show the saved progress";
  first.setInt("Coins", 9);  // the first run goes on saving
  EXPECT_EQ(first.status(), pl::Store::Status::Saving);
}

}  // namespace
}  // namespace passline::testing
