#pragma once
// A player of the team: the ball spots, the foot that holds the ball, the detector an accepted
// path must reach, and the hurdles that stand in front of him. Receiving, passing and the shot
// arrive with the passing game.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class AudioSource;
class Collider;
class GameObject;
class Transform;
}  // namespace pl

namespace passline {

class HurdlesHandler;

class PlayerController : public pl::Behaviour {
 public:
  pl::Handle<pl::Transform> FootBallPosition;      // chosen on reception from the next two
  pl::Handle<pl::Transform> FootBallPositionPass;  // ball spot of a pass player
  pl::Handle<pl::Transform> FootBallPositionKick;  // ball spot of the penalty-kick player
  bool pass = true;
  bool kick = false;
  pl::Handle<pl::Transform> RightFoot;  // holds the ball of a pass player
  bool GameStarter = false;             // holds the ball at the start
  float movingPointSpeed = 1;           // the ball's speed along a path this player passes
  pl::Handle<pl::Transform> LineDrawCameraPosition;
  bool FinalStagePlayer = false;  // the penalty-kick player
  int PlayerNumber = 1;
  pl::Handle<pl::GameObject> Playermesh;  // the visible body, hidden while off screen
  pl::Handle<pl::Collider> PlayerDetector;
  pl::Handle<pl::AudioSource> AS;
  bool CrossNearShadow = false;
  std::vector<pl::Handle<HurdlesHandler>> Hurdles;  // the level builder activates one of them
};

}  // namespace passline
