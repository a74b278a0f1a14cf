#pragma once
// A level template: its designer data, and the operations that build it on the pitch (pitch
// pieces, goal and back area, the ball, the team, the opponents and the hazards beside them)
// and put the camera target back onto the ball.
#include <vector>

#include "level/level_mechanics.h"
#include "level/level_records.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class PlayAreaInfo;
class PlayerController;

class LevelInfo : public pl::Behaviour {
 public:
  LevelData data;  // PlayAreaLength, PlayersInfo, OpponentPlayersInfo, spacing, flags
  LevelMechanics mechanics;  // the ideas it asks of the player, from its data
  std::vector<pl::Handle<PlayAreaInfo>> groundParts;  // the pieces built, the goal's last
  void visitHandles(pl::HandleVisitor& v) override { v(groundParts); }

  void start() override;

  void CreateLevel();
  void MakePlayArea();
  void CreateMyTeam();
  void CreateOpponentTeam();
  void CreateBarrel(pl::Transform& player, const PlayerInfo& entry);
  void CreateBarrel(pl::Transform& player, const OpponentPlayerInfo& entry);
  void CreateSpring(pl::Transform& player, const PlayerInfo& entry);
  void CreateSpring(pl::Transform& player, const OpponentPlayerInfo& entry);
  float PreDefinePlayerPosition();    // 0.3, 0.8, 0.3, … across the pitch
  float PreDefineOpponentPosition();  // 0.54, 0.04, 0.54, …

  static constexpr float kTeamSides[2] = {0.3f, 0.8f};       // the team's two lanes, in turn
  static constexpr float kOpponentSides[2] = {0.54f, 0.04f};  // the opponents' two sides, in turn
  static constexpr float kGuardRightStartX = 0.29f;          // a guard whose first sweep goes to +x
  static constexpr float kGuardLeftStartX = 0.836f;          // and one whose first sweep goes to -x

  void SetCamFollowBall();
  void SetCamFollowLineDrawCameraTarget();
  void SetCamFollowLineDrawCameraTarget(PlayerController* player, float time);

  bool bonusLevel() const { return data.bonusLevel; }
  bool showToturialImage() const { return data.showToturialImage; }

 private:
  void placeOnLastPiece(pl::Transform& t, const pl::Handle<pl::Transform> PlayAreaInfo::*spot);
  void faceBall(pl::Transform& t) const;
  void attachCameraTargetToBall();
  int PlayerCount = 0;    // side alternation of the team, 0 or 1
  int OpponentCount = 0;  // side alternation of the opponents
};

}  // namespace passline
