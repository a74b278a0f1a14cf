#pragma once
// An opponent: its kind (guard, running opponent, goalkeeper), the points of its body that
// hold the ball, and the animation assets of each kind. The opponents' movement and their
// grabs arrive with the opponents' game; here an opponent stands where the level put it.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Animator;
class AnimatorAsset;
class AudioSource;
class GameObject;
class NavAgent;
class Transform;
}  // namespace pl

namespace passline {

class AIController : public pl::Behaviour {
 public:
  pl::Handle<pl::NavAgent> agent;  // on the opponent's own object, fetched on creation
  pl::Handle<pl::Animator> Body;   // the animated body's state machine
  std::shared_ptr<const pl::AnimatorAsset> SimpleOpponentAnimator;        // guards
  std::shared_ptr<const pl::AnimatorAsset> GoalKeeperOpponentAnimator;    // the goalkeeper
  std::shared_ptr<const pl::AnimatorAsset> RunningOpponentPlayerAnimator; // running opponents
  bool GoalKeeper = false;
  pl::Handle<pl::GameObject> GoalKeeperDiveColliders;  // the dive detectors, on for a goalkeeper
  bool running = false;
  pl::Handle<pl::Transform> RightFoot;
  pl::Handle<pl::Transform> RightHand;
  pl::Handle<pl::Transform> FootBallPosition;
  pl::Handle<pl::Transform> FootBallPositionPass;
  pl::Handle<pl::Transform> FootBallPositionKick;
  bool tackle = false;
  bool injured = false;
  bool GuardPlayer = false;
  bool RightDirection = false;
  float Factor = 4;        // a sweep's target distance along x
  float GuardSpeed = 1;    // a sweep's acceleration
  bool grabBall = false;
  int PlayerNumber = 1;
  bool BackToPositions = false;
  bool PlayTackleAnimationEvent = false;
  pl::Handle<pl::GameObject> Playermesh;
  pl::Handle<pl::AudioSource> AS;
  pl::Vec3 MyOriginalPosition{0, 0, 0};
  float distance = 0;

  void awake() override;

  void ChangeItoSimpleOpponentAnimator();
  void ChangeItoGoalKeeperOpponentAnimator();
  void ChangeItoRunningOpponentPlayerAnimator();
  // Starts the opponent's part in the level once the level builder has placed it.
  void SetAIPlayer();
};

}  // namespace passline
