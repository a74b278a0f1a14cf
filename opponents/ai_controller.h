#pragma once
// An opponent: a guard that sweeps sideways, a running opponent that backs away from a passed
// ball and walks off, or the goalkeeper. Whatever its kind, an opponent that touches the loose
// ball takes it and the attempt is lost; the goalkeeper holds any shot but a power shot.
// Movement is direct position writes, tweens and the body's root motion: the navigation agent
// is only given a speed and stopped or resumed, never a destination.
#include <memory>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class AnimatorAsset;
class AudioSource;
class Collider;
class GameObject;
class NavAgent;
class Transform;
}  // namespace pl

namespace passline {

class AnimatorController;
class BallState;

class AIController : public pl::Behaviour {
 public:
  pl::Handle<pl::NavAgent> agent;  // on the opponent's own object, fetched on creation
  pl::Handle<AnimatorController> AC;
  std::shared_ptr<const pl::AnimatorAsset> SimpleOpponentAnimator;        // guards
  std::shared_ptr<const pl::AnimatorAsset> GoalKeeperOpponentAnimator;    // the goalkeeper
  std::shared_ptr<const pl::AnimatorAsset> RunningOpponentPlayerAnimator; // running opponents
  bool GoalKeeper = false;
  pl::Handle<pl::GameObject> GoalKeeperDiveColliders;  // the dive detectors, on for a goalkeeper
  pl::Handle<pl::GameObject> GuardShirt;               // worn over the kit by a guard
  pl::Handle<pl::GameObject> RunnerMark;               // on the grass before a running opponent
  bool running = false;
  pl::Handle<pl::Transform> RightFoot;  // holds the ball during a tackle
  pl::Handle<pl::Transform> RightHand;  // holds the goalkeeper's catch
  pl::Handle<pl::Transform> FootBallPosition;  // where a grab pulls the ball
  pl::Handle<pl::Transform> FootBallPositionPass;
  pl::Handle<pl::Transform> FootBallPositionKick;
  bool tackle = false;
  bool injured = false;  // blasted by a barrel: out of play for good
  bool GuardPlayer = false;
  bool RightDirection = false;  // a guard's first sweep goes towards +x
  float Factor = 4;        // a sweep's target distance along x
  float GuardSpeed = 1;    // a sweep's acceleration
  bool grabBall = false;
  int PlayerNumber = 1;
  bool BackToPositions = false;  // backing away: per-frame logic suspended
  bool PlayTackleAnimationEvent = false;
  pl::Handle<pl::GameObject> Playermesh;
  pl::Handle<pl::AudioSource> AS;
  void visitHandles(pl::HandleVisitor& v) override {
    v(agent, AC, GoalKeeperDiveColliders, GuardShirt, RunnerMark, RightFoot, RightHand, FootBallPosition, FootBallPositionPass,
      FootBallPositionKick, Playermesh, AS);
  }
  pl::Vec3 MyOriginalPosition{0, 0, 0};
  pl::SequenceHandle GuardPlayerLeftMoveCor;
  pl::SequenceHandle GuardPlayerRightMoveCor;
  float distance = 0;  // last measured distance to the ball
  bool awayfromball = false;
  pl::SequenceHandle SetPlayerCor;
  pl::SequenceHandle MoveForwardCor;
  pl::SequenceHandle NormalIdleCor;
  pl::SequenceHandle AdjustPositionCor;

  static constexpr float kBackAwayReach = 1.0f;   // a passed ball this near makes a runner back away
  static constexpr int kWalkAwayFrames = 500;     // the walk-away lasts one frame more than this
  static constexpr float kWalkAwaySpeed = 0.25f;  // units per second
  static constexpr float kSweepTurnDistance = 1.5f;  // a sweep turns once this near its target
  static constexpr float kPushBack = 0.2f;        // how far a touching opponent is pushed along z

  // The opponent's timings and speeds; content may set them where it builds the opponent. The
  // reaches above stay fixed: the level check and the bot's forecast measure levels by them.
  struct Tuning {
    float stealLossSeconds = 1;     // from a grab or a tackle to the attempt's end
    float keeperSaveLossSeconds = 3;  // from the keeper's catch to the attempt's end
    float pullSeconds = 0.15f;      // a grab pulls the ball to the holding point this fast
    float pushBackSeconds = 0.35f;  // a touching opponent's step back
    float attackingIdleReach = 4;   // a ball this near makes an idle opponent ready to attack
    float closeInReach = 0.1f;      // closing in ends this near the ball
    float closeInSpeed = 2;         // units per second
    float agentSpeedLeast = 0.4f;   // the navigation agent's speed, a random value between these
    float agentSpeedMost = 0.45f;
    float walkAwayPlayback = 0.85f;  // the body's playback speed while walking away
    float keeperFallPlayback = 10;   // the keeper's fall under a power shot, played this fast
    float tacklePlayback = 2;        // the tackle clip's playback speed
    float tackleTurnSeconds = 0.15f;   // the body turns to the ball as the tackle starts
    float tackleHoldSeconds = 0.15f;   // the ball goes to the tackling foot
    float tackleStandSeconds = 0.25f;  // the ball rises with the standing opponent
    float tackleEndTurnSeconds = 0.25f;  // the opponent turns to the ball once it holds it
  };
  Tuning tuning;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onTriggerEnter(pl::Collider& other) override;
  void onBecameVisible() override;
  void onBecameInvisible() override;
  bool onAnimationEvent(std::string_view name) override;

  void ChangeItoSimpleOpponentAnimator();
  void ChangeItoGoalKeeperOpponentAnimator();
  void ChangeItoRunningOpponentPlayerAnimator();
  // Starts the opponent's part in the level once the level builder has placed it.
  void SetAIPlayer();

  void GuardPlayerLeftMove(float time);   // a sweep towards -x after `time` seconds
  void GuardPlayerRightMove(float time);  // a sweep towards +x after `time` seconds
  void StopGuardPlayer();
  void StopGuardMovement();  // the sweeps end and the opponent's tweens pause
  void StartMoveForward(float time);  // the walk-away after `time` seconds
  void StopMoveForward();         // the walk-away and the hide end
  void StopSetPlayer();
  void PlayNormalIdleAnimation(float time);

  void GoalKeepGrab();
  // A goalkeeper facing a power shot, which he cannot hold, dives the wrong way as it is struck:
  // away from the ball's line, so the net shows it go in.
  void DiveTheWrongWay(float ballX);
  void GuardPlayerGrab();
  void RunningPlayerGrab();

  // The tackle: its start is for scene bindings; its three events come from the clip.
  void TrytoTackleBall();
  void StopBallthroughTackle();
  void BallinTackle1AnimationStandingPosition();
  void PlayAnimationEvent();
  void AdjustPlayerPositionWithAnimation();  // the root takes over the pose the body reached
  void AdjustPosition(float time);           // closes in on the ball after `time` seconds

  float distancebetweentwovector(pl::Vec3 one, pl::Vec3 two) const;  // squared distance

 private:
  pl::Sequence DelayGuardPlayerLeftMove(float time);
  pl::Sequence DelayGuardPlayerRightMove(float time);
  bool sweepStep(pl::Vec3 target, float& v);
  pl::Sequence MoveForward(float time);
  pl::Sequence delaySetPlayer(float time);
  pl::Sequence DelayPlayNormalIdleAnimation(float time);
  pl::Sequence AdjustPositionSequence(float time);
  void backAway();
  void takeBall(bool fieldGrab);  // the grab shared by running opponents and guards
  void pushBack(pl::GameObject& other);
  pl::Transform* bodyTransform() const;
  void setBodySpeed(float speed);
};

}  // namespace passline
