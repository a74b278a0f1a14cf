#pragma once
// A level of the test's own in play, seen by a camera that looks straight down on the pitch,
// and a finger that presses, drags and lifts at pitch points.
#include <string>
#include <vector>

#include "pitch_fixture.h"
#include "platform/core/math.h"

namespace passline {
class LineController;
class ParabolaKick;
class PlayerManager;
}  // namespace passline

namespace passline::testing {

// Two pass players 1.5 apart along the pitch and the penalty-kick player, with the goalkeeper.
inline constexpr const char* kThreePlayers =
    R"({"PlayAreaLength": 1, "distancebetweenplayer": 1.5, "PlayersInfo": [{"PassPlayer": true},)"
    R"( {"PassPlayer": true}, {"PenaltyKickPlayer": true}], "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})";

class PassingFixture : public PitchFixture {
 protected:
  // Builds the level, starts play and puts a downward camera above the first two players.
  void play(const std::string& levelJson = kThreePlayers);
  pl::Vec2 screenOf(pl::Vec3 pitch);
  void press(pl::Vec3 pitch);  // the finger goes down and a frame runs
  void drag(pl::Vec3 pitch);   // it moves and a frame runs
  void lift();                 // it goes up and a frame runs
  // Presses at `from`, drags in straight steps of `step` to `to`, and lifts.
  void drawPath(pl::Vec3 from, pl::Vec3 to, float step = 0.1f);
  // A still collider tagged "Opponent" standing on the pitch, as the path check sees one.
  // Draws a pass from the carrier to team player `to` and runs frames until he has the ball;
  // returns the frames waited, 600 when the ball never came.
  int passTo(int to);
  pl::GameObject& opponentMark(pl::Vec3 at, float radius = 0.08f);
  pl::Vec3 at(int player);  // the team player's position on the grass
  void physicsSteps(int n);  // frames until n more physics steps have run

  LineController& line();
  PlayerManager& players();
  ParabolaKick& ball();
};

}  // namespace passline::testing
