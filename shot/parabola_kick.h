#pragma once
// The ball: the shared flags of a pass and the shot flight. The flight itself arrives with the
// shot; today the ball carries its flags, its audio source and trail, and can be taken.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace pl

namespace passline {

class PlayerController;

class ParabolaKick : public pl::Behaviour {
 public:
  bool Kicked = false;        // travelling along a drawn path
  bool free = true;           // nobody holds it
  bool OpponentGrab = false;  // an opponent holds it
  bool BallSpringLaunch = false;
  bool nonStop = false;  // power shot
  pl::Handle<PlayerController> ReceivedPlayer;
  pl::Handle<pl::AudioSource> AS;
  pl::Handle<pl::GameObject> Balltrail;
  pl::Handle<pl::Rigidbody> rb;
  pl::SequenceHandle LaunchCor;

  // Stops the shot flight and hands the ball back to code: no gravity, kinematic.
  void StopLaunch();
  // Hands the ball to physics with a small push along the ball-carrier's ball spot.
  void BallLittlePush();
};

}  // namespace passline
