// Level files: what a valid file gives, and how a broken one is refused (field and reason).
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/level_catalogue.h"

namespace passline {
namespace {

// Fields are checked at three depths: the level itself, its players and the FieldDestroy record
// inside a player. The opponents' distance and the tutorial switch are left out of the text on
// purpose, to show their defaults of 1.0 and false.
TEST(LevelFiles, AValidFileFillsEveryFieldAndLeavesTheRestAtDefaults) {
  LevelData level;
  std::string error;
  ASSERT_TRUE(parseLevel(R"({
      "PlayAreaLength": 3, "distancebetweenplayer": 1.5, "bonusLevel": true,
      "PlayersInfo": [{"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}},
                      {"PassPlayer": true, "StopRandomization": true},
                      {"PenaltyKickPlayer": true}],
      "OpponentPlayersInfo": [{"GuardOpponent": true, "GuardOpponentRightDirection": true},
                              {"GoalKeeperOpponent": true}]})",
                         level, error))
      << error;
  EXPECT_EQ(level.PlayAreaLength, 3);
  EXPECT_FLOAT_EQ(level.distancebetweenplayer, 1.5f);
  EXPECT_FLOAT_EQ(level.distancebetweenopponentplayer, 1.0f);
  EXPECT_TRUE(level.bonusLevel);
  EXPECT_FALSE(level.showToturialImage);
  // An assertion and not an expectation, because the lines below index into the list and must not
  // run on a shorter one.
  ASSERT_EQ(level.PlayersInfo.size(), 3u);
  EXPECT_TRUE(level.PlayersInfo[0].FieldDestroy.SpringPlacement);
  EXPECT_TRUE(level.PlayersInfo[1].StopRandomization);
  ASSERT_EQ(level.OpponentPlayersInfo.size(), 2u);
  EXPECT_TRUE(level.OpponentPlayersInfo[0].GuardOpponentRightDirection);
}

// An error reads as the path to the field, a colon and the reason, with list positions counted
// from 0. Level authors find their mistake by this text, so it is compared in full.
TEST(LevelFiles, BrokenFilesNameTheFieldAndTheReason) {
  // A valid pair of players for the cases whose mistake lies elsewhere, so that the player rules
  // cannot be what refuses them. Cases about the players write their own list.
  const std::string team = R"("PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}])";
  struct Case {
    std::string text;
    std::string error;
  };
  // The first text is no JSON at all, so its message carries the parser's own wording and may
  // change with that library. Numbers are refused, not adjusted: 1.5 is not rounded for a
  // whole-number field, and -0.31 is out although the limit is -0.3. An opponent with no role gets
  // the same message as one with two, since the rule is exactly one.
  const Case cases[] = {
      {"{", "(file): line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
      {"[1]", "(top level): expected an object"},
      {R"({"PlayAreaLength": 0, )" + team + "}", "PlayAreaLength: must lie between 1 and 64"},
      {R"({"PlayAreaLength": 1.5, )" + team + "}", "PlayAreaLength: expected a whole number"},
      {R"({"distancebetweenplayer": "far", )" + team + "}", "distancebetweenplayer: expected a number"},
      {R"({"bonusLevel": 1, )" + team + "}", "bonusLevel: expected true or false"},
      {R"({"PlayAreaLenght": 2, )" + team + "}", "PlayAreaLenght: unknown field"},
      {R"({"PlayersInfo": {"PassPlayer": true}})", "PlayersInfo: expected a list"},
      {R"({"PlayersInfo": [{"PassPlayer": true}]})", "PlayersInfo: needs at least a pass player and the penalty-kick player"},
      {R"({"PlayersInfo": [{"PenaltyKickPlayer": true}, {"PenaltyKickPlayer": true}]})",
       "PlayersInfo[0]: the first player holds the ball and must be a pass player"},
      {R"({"PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}]})",
       "PlayersInfo[1]: the last player takes the shot and must be the penalty-kick player"},
      {R"({"PlayersInfo": [{"PassPlayer": true, "PenaltyKickPlayer": true}, {"PenaltyKickPlayer": true}]})",
       "PlayersInfo[0]: set exactly one of PassPlayer and PenaltyKickPlayer"},
      {R"({"PlayersInfo": [{"PassPlayer": true, "FieldDestroy": {"Barrel": true}}, {"PenaltyKickPlayer": true}]})",
       "PlayersInfo[0].FieldDestroy.Barrel: unknown field"},
      {"{" + team + R"(, "OpponentPlayersInfo": [{"GuardOpponent": true, "RunningOpponent": true}]})",
       "OpponentPlayersInfo[0]: set exactly one of RunningOpponent, GuardOpponent and GoalKeeperOpponent"},
      {R"({"PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "XPosition": 2}, {"PenaltyKickPlayer": true}]})",
       "PlayersInfo[1].XPosition: must lie between -0.3 and 1.4"},
      {R"({"PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "XPosition": "left"}, {"PenaltyKickPlayer": true}]})",
       "PlayersInfo[1].XPosition: expected a number"},
      {R"({"PlayersInfo": [{"PassPlayer": true, "XPosition": 0.3}, {"PenaltyKickPlayer": true}]})",
       "PlayersInfo[0].XPosition: the first player stands on the ball's spot"},
      {R"({"PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true, "XPosition": 0.3}]})",
       "PlayersInfo[1].XPosition: the penalty-kick player stands on his spot"},
      {"{" + team + R"(, "OpponentPlayersInfo": [{"GoalKeeperOpponent": true, "XPosition": 0.5}]})",
       "OpponentPlayersInfo[0].XPosition: the goalkeeper stands on his spot"},
      {"{" + team + R"(, "OpponentPlayersInfo": [{"RunningOpponent": true, "XPosition": -0.31}]})",
       "OpponentPlayersInfo[0].XPosition: must lie between -0.3 and 1.4"},
      {"{" + team + R"(, "OpponentPlayersInfo": [{}]})",
       "OpponentPlayersInfo[0]: set exactly one of RunningOpponent, GuardOpponent and GoalKeeperOpponent"},
  };
  for (const Case& c : cases) {
    LevelData level;
    // None of the texts contains 42, so the value survives only if parseLevel leaves the caller's
    // record alone. Filling the record step by step, or resetting it before the checks, would show
    // here.
    level.PlayAreaLength = 42;
    // Made anew for each case, so a message left by the previous one cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(parseLevel(c.text, level, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(level.PlayAreaLength, 42) << "a refused file leaves the record untouched";
  }
}

TEST(LevelFiles, AFolderIsReadInFileNameOrderAndBadFilesAreListedByName) {
  // The process id keeps two runs at the same time apart, and the folder is emptied first in case
  // an earlier run with the same id stopped before its clean-up.
  auto dir = std::filesystem::temp_directory_path() / ("passline-catalogue-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const char* good = R"({"PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}]})";
  // Written before a.json on purpose, so that the order of creation differs from the order by
  // name. The unnamed stream closes at the end of the statement, which puts the text on disk
  // before the folder is read.
  std::ofstream(dir / "b.json") << good;
  std::ofstream(dir / "a.json") << good;
  std::ofstream(dir / "c.json") << R"({"PlayersInfo": []})";
  // Expected neither among the levels nor among the errors: a file without the .json ending is
  // passed over in silence.
  std::ofstream(dir / "notes.txt") << "ignored";
  LevelCatalogue cat = loadLevelCatalogue(dir.string());
  // Two levels and one error together show that a refused file is left out without stopping the
  // rest from loading.
  ASSERT_EQ(cat.levels.size(), 2u);
  EXPECT_EQ(cat.levels[0].source, "a.json");
  EXPECT_EQ(cat.levels[1].source, "b.json");
  ASSERT_EQ(cat.errors.size(), 1u);
  // The folder loader puts the file's full path before the message that parseLevel gives, while a
  // loaded level's `source` is the bare file name.
  EXPECT_EQ(cat.errors[0], (dir / "c.json").string() +
                               ": PlayersInfo: needs at least a pass player and the penalty-kick player");
  // A folder that does not exist has to be reported, or a wrong path would look just like a game
  // with no levels.
  EXPECT_FALSE(loadLevelCatalogue((dir / "missing").string()).errors.empty());
  std::filesystem::remove_all(dir);
}

TEST(LevelFiles, TheShippedCatalogueIsValid) {
  // The source folder comes from a macro, so the build has to define it as a string for this test
  // to compile.
  LevelCatalogue cat = loadLevelCatalogue(std::string(PASSLINE_SOURCE_DIR) + "/data/levels");
  // The message after << is evaluated only when the check fails, so errors[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(cat.errors.empty()) << cat.errors[0];
  // An empty folder would also give no errors, so a minimum number of levels is needed for the
  // check above to mean anything.
  EXPECT_GE(cat.levels.size(), 5u);
}

}  // namespace
}  // namespace passline
