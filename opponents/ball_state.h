#pragma once
// The ball as every part of the match sees it: the flags that the opponents, the team-mates and
// the shot read or set, the parts of the ball they move or show, and the few things they ask
// the ball to do. The shot's ball behaviour (ParabolaKick) is this with the kick on goal; the
// match below the shot holds the ball by this, so it never includes the shot's headers.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace pl {
class AudioSource;
class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace pl

namespace passline {

class PlayerController;

class BallState : public pl::Behaviour {
 public:
  pl::Handle<pl::MeshRenderer> MR;  // the ball's own mesh
  pl::Handle<pl::Rigidbody> rigid;
  pl::Handle<pl::GameObject> Ball;  // the object the flight moves
  bool BallSpringLaunch = false;    // first half of a spring pass: players ignore the ball
  bool nonStop = false;             // power shot: the goal breaks, the keeper cannot hold it
  bool Kicked = false;              // travelling along a drawn path
  bool free = false;                // nobody holds it
  bool OpponentGrab = false;        // an opponent holds it
  pl::Handle<pl::Transform> Direction;   // turned towards each point of a pass
  pl::Handle<pl::GameObject> MyForward;  // "BallForward": follows the ball, carries its heading
  pl::Handle<pl::GameObject> Balltrail;
  pl::Handle<pl::Transform> BallClone;  // shown and spun in place of the ball during the shot
  pl::Handle<pl::AudioSource> AS;
  pl::Handle<PlayerController> ReceivedPlayer;  // who last started to receive the ball
  pl::Handle<pl::GameObject> SmokeTrail;
  pl::Handle<pl::GameObject> FireParticle;
  pl::SequenceHandle LaunchCor;  // the shot's flight while it runs

  virtual void Launch() = 0;  // the penalty kick's kick event: the shot flight starts
  // Stops the shot flight and hands the ball back to code: real mesh shown, clone hidden, the
  // body kinematic without gravity.
  virtual void StopLaunch() = 0;
  // Hands the ball to physics with a small push along the ball-carrier's ball spot.
  virtual void BallLittlePush() = 0;
  virtual void PlayerShootCameraAnimation() = 0;
};

}  // namespace passline
