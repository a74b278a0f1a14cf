#pragma once
// Where the level build will put everybody and every barrel and spring board of a level file,
// worked out from the file alone: the level check reads a level through it, without building
// the scene. It follows the build's rules (the team's and the opponents' side alternation,
// the spacing, the spots on the last pitch piece); a test holds it to the built level.
#include <string>
#include <vector>

#include "level/level_records.h"
#include "platform/core/math.h"

namespace passline {

// The scene's values that place a level and size what stands on it. Points are (x, z) on the
// pitch, in the level's coordinates.
struct LevelLayoutFacts {
  pl::Vec2 teamOrigin{0, 0};      // the team roster's PlayerPosition
  pl::Vec2 opponentOrigin{0, 0};  // the opponent roster's OpponentPosition
  pl::Vec2 ballStart{0, 0};       // the ball's placement area, before the level's z offset
  pl::Vec2 pitchStart{0, 0};      // the first pitch piece
  float pieceLength = 1;          // each further piece stands this much farther along z
  pl::Vec2 kickerSpot{0, 0};      // the penalty-kick player's spot, from its piece's origin
  pl::Vec2 keeperSpot{0, 0};      // the goalkeeper's spot, from its piece's origin
  float ballRadius = 0;
  float opponentHalfWidth = 0;    // half the side of an opponent's touch volume
  float receiveHalfWidth = 0;     // half the side of a team player's receiving volume
  float barrelRadius = 0;         // the intact barrel's volume
  float blastRadius = 0;          // the barrel's blast volume
  float springHalfWidth = 0;      // half the side of a spring board's volume
  float grabPull = 0;             // how far in front of himself an opponent pulls a ball he takes
  float heldBallSide = 0;         // how far to the side of a team player the ball he holds lies
};

struct LaidOutHazard {
  enum class Kind { Barrel, Spring } kind = Kind::Barrel;
  bool team = true;  // beside a team player, else beside an opponent
  size_t owner = 0;  // the entry it stands beside
  pl::Vec2 at{0, 0};  // a spring's x may be jittered by up to FieldDestroyInfo::kSpringJitter
};

struct LaidOutLevel {
  pl::Vec2 ball{0, 0};
  std::vector<pl::Vec2> team;         // one per PlayersInfo entry
  std::vector<std::string> names;     // the team players' names once built
  std::vector<pl::Vec2> opponents;    // one per OpponentPlayersInfo entry; a guard where he starts
  std::vector<pl::Vec2> sweepEnds;    // a guard's other turning point (his start for the others)
  std::vector<LaidOutHazard> hazards;
};

LaidOutLevel layOutLevel(const LevelData& level, const LevelLayoutFacts& facts);

}  // namespace passline
