// Scripts reach a team player by his number as well as by his name: spring boards rename the
// players standing at them "nothim", and a name two players share is refused, not guessed.
#include <string>

#include "sim_folder.h"

namespace passline::testing {
namespace {

// Two team spring boards: players 2 and 4 are both "nothim".
constexpr const char* kTwoSprings = R"({"PlayAreaLength": 2, "distancebetweenplayer": 1.5,
  "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}},
                  {"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}},
                  {"PenaltyKickPlayer": true}],
  "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})";

// The first pass, to player 2 by number: the ball rolls onto his spring board, which throws
// it on to player 3.
const std::string kPassByNumber = std::string(kFirstPassByNumber) + R"(wait 4s
expect players[1].name == "nothim"
expect carrier == "Player 3"
)";

class TeamByNumber : public SimFolder {
 protected:
  void SetUp() override {
    SimFolder::SetUp();
    writeLevel("001-two-springs.json", kTwoSprings);
  }
};

TEST_F(TeamByNumber, APassDrawnToAPlayerByNumberIsPlayed) {
  Result run = play(kPassByNumber);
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
    Result run = play(kPassByNumber + c.line + "\n");
    EXPECT_EQ(run.status, 1) << c.line << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.line << "\n" << run.err;
  }
}

}  // namespace
}  // namespace passline::testing
