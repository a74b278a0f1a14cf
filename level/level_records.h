#pragma once
// Plain records of a level template: who stands on the pitch and which hazards stand beside
// them. A level file holds exactly these fields (see level_catalogue.h).
#include <optional>
#include <string>
#include <vector>

namespace pl {
class GameObject;
class Transform;
}  // namespace pl

namespace passline {

// The hazards beside one player. A barrel takes precedence over a spring board.
struct FieldDestroyInfo {
  bool BarrelPlacement = false;
  bool SpringPlacement = false;
  bool HurdlePlacement = false;  // honoured for team entries only

  static constexpr float kBarrelBehind = 0.2f;    // a barrel stands this far behind its player
  static constexpr float kSpringBehind = 0.167f;  // and a spring board this far
  static constexpr float kSpringJitter = 0.1f;    // a spring board's sideways jitter, either way

  // Clones of the stadium's templates at the scene root, not yet placed or shown.
  pl::GameObject& CreateBarrel() const;
  pl::GameObject& CreateSpring() const;
  // 0.2 behind the player, at the stadium's barrel height.
  void PlaceBarrel(const pl::Transform& player, pl::GameObject& barrel) const;
  // 0.167 behind the player at the spring height, jittered sideways when randomization is on.
  void PlaceSpring(const pl::Transform& player, pl::GameObject& spring, bool randomization) const;
};

// Where an entry stands across the pitch when its designer says so (XPosition, local x):
// instead of the side alternation, which it leaves where it was, as a fixed entry does. Lanes,
// walls and gaps are built from it; without it an entry stands by the alternation rule.
inline constexpr float kLaneLeftmost = -0.3f, kLaneRightmost = 1.4f;  // inside the touchlines

struct PlayerInfo {
  bool PassPlayer = false;
  bool PenaltyKickPlayer = false;
  bool StopRandomization = false;
  std::optional<float> XPosition;  // not for the first player (on the ball) nor the penalty kicker (on his spot)
  FieldDestroyInfo FieldDestroy;
};

struct OpponentPlayerInfo {
  bool RunningOpponent = false;
  bool GuardOpponent = false;
  bool GuardOpponentRightDirection = false;
  bool GoalKeeperOpponent = false;
  bool StopRandomization = false;
  std::optional<float> XPosition;  // a guard sweeps from here; not for the goalkeeper (on his spot)
  FieldDestroyInfo FieldDestroy;
};

// The designer-set values of one level template.
struct LevelData {
  std::string source;  // the file it came from, for messages and the state dump
  int PlayAreaLength = 1;
  std::vector<PlayerInfo> PlayersInfo;
  std::vector<OpponentPlayerInfo> OpponentPlayersInfo;
  float distancebetweenplayer = 1;
  float distancebetweenopponentplayer = 1;
  float additionInFirstPlayerZposition = 0;
  float additionInFirstOpponentZPosition = 0;
  bool showToturialImage = false;
  bool bonusLevel = false;
};

}  // namespace passline
