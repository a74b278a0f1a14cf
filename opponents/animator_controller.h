#pragma once
// The one front-end through which the game asks a character to play an animation. Each
// operation writes a fixed set of the body's state-machine parameters ("Phase", "Idle",
// "Strafe", "Base") and switches root motion; a repeated request for the animation that took
// effect last is ignored, so callers may ask every frame.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Animator;
}

namespace passline {

class TeamPlayer;
class AIController;

class AnimatorController : public pl::Behaviour {
 public:
  // Codes of the last requested animation, as kept in `animation`.
  enum Code : int32_t {
    kBallPass = 1,
    kBallKick = 2,
    kBallPenaltyKick = 3,
    kRunning = 4,
    kNormalIdle = 5,
    kKickIdle = 6,
    kGoalKeeperStandingGrab = 7,
    kGoalKeeperFall = 8,
    kTackle1 = 9,
    kStrafeLeft = 10,
    kStrafeRight = 11,
    kAttackingIdle = 12,
    kReverseRun = 13,
    kFall = 14,
    kGoalKeeperRightDive = 15,
    kGoalKeeperLeftDive = 16,
    kShakeNo = 17,
  };

  pl::Handle<pl::Animator> animator;  // the body's state machine
  pl::Handle<TeamPlayer> PC;    // the owner when a team player
  pl::Handle<AIController> AI;        // the owner when an opponent
  void visitHandles(pl::HandleVisitor& v) override { v(animator, PC, AI); }
  int32_t animation = 0;              // code of the last request that took effect
  pl::SequenceHandle BaseCor;
  pl::SequenceHandle SetIdleStateCor;

  // The timings around the requests; content may set them where it builds the character.
  struct Tuning {
    float passTurnSeconds = 0.25f;     // the body turns back to the player's forward at a pass
    float basePulseSeconds = 0.002f;   // "Base" stays raised this long
    float passKickDelaySeconds = 0.2f; // from a pass's kick event to the ball's travel
  };
  Tuning tuning;

  // Plays the animation of `code` as its row of the request table describes; a tackle arms
  // the opponent's tackle events when `tackleEvents` is set.
  void Play(Code code, bool tackleEvents = false);

  // The names the characters and their events ask by.
  void PlayBallPassAnimation() { Play(kBallPass); }
  void PlayBallKickAnimation() { Play(kBallKick); }
  void PlayBallPenaltyKickAnimation() { Play(kBallPenaltyKick); }
  void PlayRunningAnimation() { Play(kRunning); }
  void PlayNormalIdleAnimation() { Play(kNormalIdle); }
  void PlayKickIdleAnimation() { Play(kKickIdle); }
  void PlayGoalKeeperStandingGrab() { Play(kGoalKeeperStandingGrab); }
  void PlayGoalKeeperFall() { Play(kGoalKeeperFall); }
  void PlayTackle1Animation(bool event_) { Play(kTackle1, event_); }
  void PlayStrafeLeftAnimation() { Play(kStrafeLeft); }
  void PlayStrafeRightAnimation() { Play(kStrafeRight); }
  void PlayAttackingIdle() { Play(kAttackingIdle); }
  void PlayReverseRunAnimation() { Play(kReverseRun); }
  void PlayFallAnimation() { Play(kFall); }
  void PlayGoalKeeperRightDive() { Play(kGoalKeeperRightDive); }
  void PlayGoalKeeperLeftDive() { Play(kGoalKeeperLeftDive); }
  void PlayerShakeNo() { Play(kShakeNo); }  // always takes effect

  void SetBoolBase(bool b);  // "Base" raised, lowered again tuning.basePulseSeconds later
  void OffBaseBoolFalse(float time);
  void SetIdleState(int32_t value, float time);
  // The kick event of a pass or a penalty kick: a pass player's pass starts the ball along the
  // drawn path; anything else launches the shot.
  void KickIt();

 private:
  void setInteger(const char* parameter, int value);
  void rootMotion(bool on);
  void playerRotationZero();
  void turnBodyForward();
  pl::Sequence DelayOffBaseBoolFalse(bool value, float time);
  pl::Sequence DelaySetIdleState(int32_t value, float time);
};

// Names of the body's state-machine parameters.
namespace anim_params {
inline constexpr const char* Phase = "Phase";
inline constexpr const char* Idle = "Idle";
inline constexpr const char* Strafe = "Strafe";
inline constexpr const char* Base = "Base";
}  // namespace anim_params

}  // namespace passline
