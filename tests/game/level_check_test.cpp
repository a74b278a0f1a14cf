// The level check: each small broken level names its finding with the file and the entry;
// the shipped catalogue is clean; a level with findings still loads and plays, with the
// findings in the log; the simulator prints them for a whole folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iterator>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/templates.h"
#include "game_fixture.h"
#include "level/level_catalogue.h"
#include "level/level_check.h"
#include "platform/core/log.h"
#include "sim_folder.h"

namespace passline::testing {
namespace {

// Puts one table of small level texts through the level check by three routes: straight through
// parseLevel and checkLevel, through a booted game that reads its levels folder, and through the
// simulator's command line. The first route compares the exact list of (entry, id) pairs for each
// row. The other two take rows from the same table, by position or by id, so editing or moving a
// row also changes what the later tests load. The shipped folder goes through both the catalogue
// loader and the command, and must give no finding in either.
const std::string kShipped = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";

using Found = std::vector<std::pair<std::string, std::string>>;  // (entry, id)

// Reduces a level text to its findings, kept in the order checkLevel returns them. A text that
// does not parse is recorded as a failure but does not end the helper: gtest's ASSERT macros need
// a function returning void, and this one returns a value.
Found check(const char* text) {
  LevelData level;
  // The level comes from a string, so its file name is set by hand; the prefix expected of each
  // finding below starts with it.
  level.source = "broken.json";
  std::string error;
  EXPECT_TRUE(parseLevel(text, level, error, content::templateFacts())) << error;
  Found found;
  for (const LevelFinding& f : checkLevel(level, *content::templateFacts().layout)) {
    // With start position 0, rfind can match only at the very beginning, so a result of 0 means
    // "starts with". For the entry PlayersInfo[3] the text has to open with "broken.json:
    // PlayersInfo[3]: ".
    EXPECT_EQ(f.text().rfind("broken.json: " + f.entry + ": ", 0), 0u) << f.text();
    found.emplace_back(f.entry, f.id);
  }
  return found;
}

// One row of the table. The first and the last row are also used by position further down, as the
// spring board behind the ball and as the sound level, so new rows belong between them.
struct BrokenLevel {
  const char* what;
  const char* text;
  // The complete list in reporting order, not just a sample: the row with four findings expects
  // the players' entries before the opponents'. It is empty for a sound level.
  Found found;
};

// Everything else in each level is sound, so each finds only what it was made to show.
const BrokenLevel kBroken[] = {
    {"a spring board at the first player stands behind the ball",
     R"({"PlayersInfo": [{"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}}, {"PassPlayer": true},
                         {"PenaltyKickPlayer": true}]})",
     {{"PlayersInfo[0].FieldDestroy.SpringPlacement", "hazard-behind-ball"}}},
    {"two team spring boards rename two players alike",
     R"({"PlayAreaLength": 2, "PlayersInfo": [{"PassPlayer": true},
           {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}}, {"PassPlayer": true},
           {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}}, {"PenaltyKickPlayer": true}]})",
     {{"PlayersInfo[3]", "duplicate-name"}}},
    {"every second running opponent drawn to the far side stands off both lanes",
     R"({"PlayAreaLength": 2, "distancebetweenopponentplayer": 1.5,
         "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"RunningOpponent": true}, {"RunningOpponent": true}, {"GoalKeeperOpponent": true}]})",
     {{"OpponentPlayersInfo[1]", "runner-off-lanes"}}},
    {"a running opponent at a team-mate's feet",
     R"({"PlayAreaLength": 2, "additionInFirstOpponentZPosition": -0.4,
         "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"RunningOpponent": true}]})",
     {{"OpponentPlayersInfo[0]", "runner-on-teammate"}}},
    {"a running opponent straight ahead of a team-mate walks back into the ball at his feet",
     R"({"PlayAreaLength": 2, "distancebetweenplayer": 1.8, "additionInFirstOpponentZPosition": 1.6,
         "distancebetweenopponentplayer": 0.3,
         "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"GuardOpponent": true}, {"RunningOpponent": true, "StopRandomization": true}]})",
     {{"OpponentPlayersInfo[1]", "runner-parks-on-ball"}}},
    {"a barrel on a guard's row: a ball he takes is pulled into it",
     R"({"PlayAreaLength": 2, "distancebetweenplayer": 1.5, "additionInFirstOpponentZPosition": 0.8,
         "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}},
                         {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"GuardOpponent": true}, {"GoalKeeperOpponent": true}]})",
     {{"PlayersInfo[1].FieldDestroy.BarrelPlacement", "barrel-on-sweep"}}},
    {"a barrel with nobody near it",
     R"({"PlayAreaLength": 2, "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true},
           {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"RunningOpponent": true}, {"GoalKeeperOpponent": true}]})",
     {{"PlayersInfo[2].FieldDestroy.BarrelPlacement", "barrel-reaches-nobody"}}},
    {"a barrel beside an opponent standing past the penalty-kick player",
     R"({"PlayAreaLength": 1, "additionInFirstOpponentZPosition": 3.5,
         "PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"RunningOpponent": true, "FieldDestroy": {"BarrelPlacement": true}}]})",
     {{"OpponentPlayersInfo[0].FieldDestroy.BarrelPlacement", "hazard-past-kicker"}}},
    {"an opponent's spring board with no team-mate within its reach ahead",
     R"({"PlayAreaLength": 5, "PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"RunningOpponent": true, "FieldDestroy": {"SpringPlacement": true}}]})",
     {{"OpponentPlayersInfo[0].FieldDestroy.SpringPlacement", "spring-no-receiver"}}},
    {"two guards sweeping one row",
     R"({"PlayAreaLength": 2, "distancebetweenopponentplayer": 0.1, "additionInFirstOpponentZPosition": 1.0,
         "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"GuardOpponent": true, "GuardOpponentRightDirection": true}, {"GuardOpponent": true}]})",
     {{"OpponentPlayersInfo[1]", "opponents-overlap"}}},
    {"fields the build does not honour",
     R"({"PlayAreaLength": 2, "additionInFirstOpponentZPosition": 1.0, "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true},
           {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true, "SpringPlacement": true}},
           {"PenaltyKickPlayer": true, "FieldDestroy": {"SpringPlacement": true}}],
         "OpponentPlayersInfo": [{"RunningOpponent": true, "FieldDestroy": {"HurdlePlacement": true}},
                                 {"GoalKeeperOpponent": true, "FieldDestroy": {"BarrelPlacement": true}}]})",
     {{"PlayersInfo[2].FieldDestroy.SpringPlacement", "ignored-field"},
      {"PlayersInfo[3].FieldDestroy", "ignored-field"},
      {"OpponentPlayersInfo[0].FieldDestroy.HurdlePlacement", "ignored-field"},
      {"OpponentPlayersInfo[1].FieldDestroy", "ignored-field"}}},
    {"a sound level: a barrel beside the pass that clears the guard beyond it",
     R"({"PlayAreaLength": 2, "distancebetweenplayer": 1.5, "additionInFirstOpponentZPosition": 1.3,
         "distancebetweenopponentplayer": 0.6,
         "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}},
                         {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}}, {"PenaltyKickPlayer": true}],
         "OpponentPlayersInfo": [{"GuardOpponent": true, "GuardOpponentRightDirection": true},
                                 {"RunningOpponent": true, "StopRandomization": true}, {"GoalKeeperOpponent": true}]})",
     {}},
};

TEST(LevelCheck, NamesEachFindingWithTheFileAndTheEntry) {
  // Comparing the vectors checks length, order and both strings, so an extra finding fails a row
  // just as a missing one does.
  for (const BrokenLevel& c : kBroken) EXPECT_EQ(check(c.text), c.found) << c.what;
}

TEST(LevelCheck, TheShippedCatalogueIsClean) {
  const LevelCatalogue cat = loadLevelCatalogue(kShipped, content::templateFacts());
  // Stops here on a load error, because an empty list of findings would otherwise let the loop
  // below pass. The message is evaluated only on failure, so errors[0] is read only when it
  // exists.
  ASSERT_TRUE(cat.errors.empty()) << cat.errors[0];
  // Each finding becomes a failure of its own, so one run lists them all.
  for (const LevelFinding& f : cat.findings) ADD_FAILURE() << f.text();
}

// Findings are warnings: the level loads, starts and is played; the log says what and where.
class LevelCheckOnLoad : public GameFixture {};

TEST_F(LevelCheckOnLoad, ALevelWithFindingsStillLoadsAndPlays) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before boot() runs.
  std::ofstream(levelsDir / "001-spring-behind.json") << kBroken[0].text;
  boot();
  frames(2);
  EXPECT_EQ(playedLevel(), "001-spring-behind.json");
  // Counts matches instead of stopping at the first, so a finding logged twice fails too. A line
  // counts only if it is a warning and carries both the file with its entry and the id.
  int warned = 0;
  for (const pl::log::Line& line : pl::log::lines())
    if (line.level == pl::log::Level::warn &&
        line.text.find("001-spring-behind.json: PlayersInfo[0].FieldDestroy.SpringPlacement:") != std::string::npos &&
        line.text.find("[hazard-behind-ball]") != std::string::npos)
      ++warned;
  EXPECT_EQ(warned, 1);
  click("PlayBtn");
  frames(2);
  EXPECT_TRUE(shown("GamePlayDialogue"));
}

class LevelCheckRun : public SimFolder {
 protected:
  // Looks up a level text by the id of its finding. The pointer is to a string literal, so it
  // stays valid for the whole run.
  const char* fixture(const char* id) {
    // Only rows with exactly one finding qualify, so the level shows that problem alone;
    // "ignored-field" cannot be fetched this way, as its row lists four. If two rows shared an id,
    // the first would win.
    for (const BrokenLevel& c : kBroken)
      if (c.found.size() == 1 && c.found[0].second == id) return c.text;
    ADD_FAILURE() << "no fixture finds " << id;
    // The failure is already recorded; this gives the caller a real string to write instead of a
    // null pointer.
    return "{}";
  }
};

// What a designer's script runs over a folder: one line a finding on standard output, and an
// exit status that says whether the folder is clean.
TEST_F(LevelCheckRun, TheCommandPrintsTheFindingsOfAFolder) {
  writeLevel("a-spring-behind.json", fixture("hazard-behind-ball"));
  // The sound level adds no line to the exact output expected below, which shows that a file
  // without findings is passed over silently.
  writeLevel("b-sound.json", kBroken[std::size(kBroken) - 1].text);
  const std::string check = "--check-levels --levels '" + levels() + "'";
  Result run = sim(check);
  EXPECT_EQ(run.status, 1);
  // The whole output is compared, including the measured numbers: the board's z of -0.17 is less
  // than the 0.10 of the limit. A change to where boards are placed or to the wording has to be
  // carried over here.
  EXPECT_EQ(run.out,
            "a-spring-behind.json: PlayersInfo[0].FieldDestroy.SpringPlacement: the spring board stands behind the "
            "ball's start (z -0.17 < 0.10): no pass goes back there [hazard-behind-ball]\n");
  run = sim("--check-levels --levels '" + kShipped + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "");
  // An unclosed brace is not valid JSON. The file with a finding is still in the folder, so this
  // also shows that status 2 for a refused file outranks status 1 for findings.
  writeLevel("c-broken.json", "{");
  EXPECT_EQ(sim(check).status, 2) << "a refused file";
}

// Why a runner straight ahead of a team-mate is a finding, played: the pass to the team-mate
// sets him walking back, he walks into the ball at the team-mate's feet and stays there, and
// no path from that team-mate is ever accepted again.
TEST_F(LevelCheckRun, ARunnerStraightAheadOfATeamMateParksOnTheBallAndLocksTheLevel) {
  writeLevel("001-parked.json", fixture("runner-parks-on-ball"));
  // Counting from 0, opponents[1] is the runner and pos[2] his z. The row spaces players 1.8
  // apart, so with the first at 0 the second stands at 1.8, and staying below 1.95 keeps the
  // runner within 0.15 beyond him. After the release the line is back to no points while Player 2
  // still carries the ball, so the path was taken back and not played. The last 20 seconds show
  // that nothing frees the level: the runner is still active and the state is still GamePlay.
  Result run = play(std::string(kFirstPassByNumber) + R"(wait 2.5s
expect carrier == "Player 2"
wait 5s
expect opponents[1].pos[2] < 1.95
press-on 2
wait 1f
move-on 3 0 -0.5
wait 1f
move-on 3
wait 2f
release
wait 3s
expect line.points == 0
expect carrier == "Player 2"
wait 20s
expect opponents[1].active == true
expect opponents[1].pos[2] < 1.95
expect state == GamePlay
expect carrier == "Player 2"
)");
  // The script's own expectations reach the test only through the exit status, so the error output
  // is printed to tell which one failed.
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace passline::testing
