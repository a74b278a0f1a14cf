// Scripts reach a team player by his number as well as by his name: spring boards rename the
// players standing at them "nothim", and a name two players share is refused, not guessed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef PASSLINE_SIM
#error "PASSLINE_SIM (the simulator's path) is set by tests/scripts/CMakeLists.txt"
#endif

namespace {

namespace fs = std::filesystem;

// Two team spring boards: players 2 and 4 are both "nothim".
constexpr const char* kTwoSprings = R"({"PlayAreaLength": 2, "distancebetweenplayer": 1.5,
  "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}},
                  {"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}},
                  {"PenaltyKickPlayer": true}],
  "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})";

// The first pass, to player 2 by number: the ball rolls onto his spring board, which throws
// it on to player 3.
constexpr const char* kPassByNumber = R"(wait 6.5s
click PlayBtn
wait 60f
press-on 1
wait 1f
move-on 2 0 -0.5
wait 1f
move-on 2
wait 2f
release
wait 4s
expect players[1].name == "nothim"
expect carrier == "Player 3"
)";

struct SimResult {
  int status = -1;
  std::string err;
};

class TeamByNumber : public ::testing::Test {
 protected:
  fs::path dir = fs::path(::testing::TempDir()) / ("team_by_number_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "001-two-springs.json") << kTwoSprings;
  }
  void TearDown() override { fs::remove_all(dir); }
  SimResult play(const std::string& script) {
    std::ofstream(dir / "run.script") << script;
    const std::string cmd = "'" PASSLINE_SIM "' --levels '" + (dir / "levels").string() + "' --script '" +
                            (dir / "run.script").string() + "' >/dev/null 2>'" + (dir / "err").string() + "'";
    const int raw = std::system(cmd.c_str());
    std::ifstream f(dir / "err");
    std::stringstream s;
    s << f.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, s.str()};
  }
};

TEST_F(TeamByNumber, APassDrawnToAPlayerByNumberIsPlayed) {
  SimResult run = play(kPassByNumber);
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(TeamByNumber, ASharedNameOrAMissingNumberIsRefusedWithTheReason) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"move-on nothim", "2 team players are named 'nothim'; give the player's number instead"},
      {"move-on 9", "no team player number 9 on the pitch (the team has 5)"},
  };
  for (const auto& c : cases) {
    SimResult run = play(std::string(kPassByNumber) + c.line + "\n");
    EXPECT_EQ(run.status, 1) << c.line << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.line << "\n" << run.err;
  }
}

}  // namespace
