#pragma once
// The player's team and the ball: the team-player templates, the players made from them, who
// holds the ball now, and stopping the ball's travel.
#include <vector>

#include "level/roster_lists.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class PlayerController;
class ParabolaKick;

class PlayerManager : public pl::Behaviour {
 public:
  static PlayerManager* instance;

  std::vector<PlayersList> PlayerTemplates;  // per skin, the templates by player type
  std::vector<PlayersList> Players;          // the players made, grouped like the templates
  pl::Handle<PlayerController> CurrentPlayer;  // the ball-carrier
  pl::Handle<ParabolaKick> Ball;
  pl::Handle<pl::Transform> PlayerPosition;  // base spot of the team, local to the level
  pl::SequenceHandle BallTravelCor;  // the running ball travel, if any

  void awake() override;
  void onDestroy() override;

  void InitializeEverything();  // one empty group in Players per template entry
  // An inactive clone of PlayerTemplates[skin].players[type], under the current level at the
  // given local pose, named "Player ".
  PlayerController* CreatePlayer(int skin, int type, pl::Vec3 Position, pl::Vec3 Rotation);
  PlayerController* ConvertIttoPassPlayer(PlayerController* P, bool gamestarter_, int playernumber);
  PlayerController* ConvertIttoPenaltyKickPlayer(PlayerController* P, int playernumber);

  // Stops the ball: its travel ends and its tweens are paused.
  void StopMove();
};

}  // namespace passline
