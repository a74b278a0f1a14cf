#pragma once
// The player's team and the ball: who holds the ball now, and stopping the ball's travel.
#include <vector>

#include "platform/core/behaviour.h"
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

  pl::Handle<PlayerController> CurrentPlayer;  // the ball-carrier
  pl::Handle<ParabolaKick> Ball;
  pl::Handle<pl::Transform> PlayerPosition;  // base spot of the team, local to the level
  std::vector<pl::Handle<PlayerController>> players;
  pl::SequenceHandle BallTravelCor;  // the running ball travel, if any

  void awake() override;
  void onDestroy() override;

  // Stops the ball: its travel ends and its tweens are paused.
  void StopMove();
};

}  // namespace passline
