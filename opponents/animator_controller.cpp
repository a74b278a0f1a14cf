/*
 * Turns a request for a character animation into writes on the body's animator, by way of one
 * table. The code of the last accepted request is kept in `animation`, which filters out repeats.
 * Changes that come later, the lowering of "Base" and a delayed "Idle", run as sequences, each
 * with its own handle so that a new one replaces the old. The kick event leaves the animator and
 * hands over to the team or the ball.
 */
#include "opponents/animator_controller.h"

#include <iterator>
#include <limits>

#include "opponents/ai_controller.h"
#include "opponents/ball_state.h"
#include "opponents/team_in_play.h"
#include "opponents/team_player.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace passline {

namespace {

// The lowest int marks this because 0 and -1 are real parameter values in the table.
constexpr int kKeep = std::numeric_limits<int>::min();  // the parameter is left as it is

// What one animation request does to the body's state machine and pose. The same "Phase" value
// means a different clip for each kind of character (1 is a team player's pass and the
// keeper's catch), as each kind's animator maps it.
struct Request {
  AnimatorController::Code code;
  bool rootMotion;
  int phase = kKeep;
  int idle = kKeep;
  int strafe = kKeep;
  bool basePulse = false;
  bool zeroPlayerRotation = false;  // the team player faces its own forward again
  bool zeroBodyPosition = false;
  bool turnBodyForward = false;     // the pass: tweens stopped, the body turned back quickly
  bool armsTackleEvents = false;    // the opponent's tackle events follow the request or not
  bool repeatGuard = true;          // a repeat of the last request that took effect does nothing
};

using A = AnimatorController;
// Strafe rows leave Phase alone, and only the fall row sets Strafe back to 0, so a strafe's value
// outlasts the requests after it until a fall or the other strafe.
constexpr Request kRequests[] = {
    {.code = A::kBallPass, .rootMotion = false, .phase = 1, .turnBodyForward = true},
    {.code = A::kBallKick, .rootMotion = false, .phase = 2, .zeroPlayerRotation = true},
    {.code = A::kBallPenaltyKick, .rootMotion = true, .phase = 3, .zeroPlayerRotation = true},
    {.code = A::kRunning, .rootMotion = false, .phase = 4, .idle = 0, .basePulse = true},
    {.code = A::kNormalIdle, .rootMotion = false, .phase = 0, .idle = 0, .zeroPlayerRotation = true,
     .zeroBodyPosition = true},
    {.code = A::kKickIdle, .rootMotion = true, .phase = -1, .idle = 1},
    {.code = A::kGoalKeeperStandingGrab, .rootMotion = true, .phase = 1},
    {.code = A::kGoalKeeperFall, .rootMotion = true, .phase = 4},
    {.code = A::kTackle1, .rootMotion = true, .phase = 5, .basePulse = true, .armsTackleEvents = true},
    {.code = A::kStrafeLeft, .rootMotion = true, .strafe = 1},
    {.code = A::kStrafeRight, .rootMotion = true, .strafe = 2},
    {.code = A::kAttackingIdle, .rootMotion = false, .phase = 0, .idle = 3, .basePulse = true},
    {.code = A::kReverseRun, .rootMotion = false, .phase = 7},
    {.code = A::kFall, .rootMotion = true, .phase = 6, .strafe = 0},
    {.code = A::kGoalKeeperRightDive, .rootMotion = true, .phase = 2},
    {.code = A::kGoalKeeperLeftDive, .rootMotion = true, .phase = 3},
    {.code = A::kShakeNo, .rootMotion = false, .phase = 10, .repeatGuard = false},
};

// Play indexes the table by code - 1, so index 8 must hold kTackle1, code 9. A code added after
// the last one without a row still compiles, and Play then ignores it.
constexpr bool rowsFollowTheCodes() {
  for (std::size_t i = 0; i < std::size(kRequests); ++i)
    if (kRequests[i].code != static_cast<int32_t>(i) + 1) return false;
  return true;
}
static_assert(rowsFollowTheCodes(), "kRequests holds one row per code, from 1 in order");

}  // namespace

void AnimatorController::Play(Code code, bool tackleEvents) {
  if (code < 1 || code > static_cast<int32_t>(std::size(kRequests))) return;  // not an animation of the table
  const Request& r = kRequests[code - 1];
  // A repeat returns before anything is written, so a second tackle request in a row cannot change
  // whether the tackle events are armed.
  if (r.repeatGuard && animation == code) return;
  animation = code;
  rootMotion(r.rootMotion);
  if (r.zeroPlayerRotation) playerRotationZero();
  if (r.turnBodyForward) turnBodyForward();
  if (r.basePulse) SetBoolBase(true);
  if (r.armsTackleEvents && AI) AI->PlayTackleAnimationEvent = tackleEvents;
  if (r.idle != kKeep) setInteger(anim_params::Idle, r.idle);
  if (r.strafe != kKeep) setInteger(anim_params::Strafe, r.strafe);
  if (r.phase != kKeep) setInteger(anim_params::Phase, r.phase);
  if (r.zeroBodyPosition && animator) animator->transform().setLocalPosition(pl::Vec3(0));
}

void AnimatorController::setInteger(const char* parameter, int value) {
  if (animator) animator->setInteger(parameter, value);
}

void AnimatorController::rootMotion(bool on) {
  if (animator) animator->setApplyRootMotion(on);
}

void AnimatorController::playerRotationZero() {
  if (PC) PC->transform().setLocalRotation(pl::kIdentity);
}

void AnimatorController::turnBodyForward() {
  if (PC) {
    // Paused first, since a tween still turning the player could overwrite the rotation set next.
    // The player snaps round at once, while the body eases back over passTurnSeconds.
    pl::tween::pause(PC->gameObject());
    playerRotationZero();
  }
  if (animator) {
    pl::GameObject& body = animator->gameObject();
    pl::tween::pause(body);
    pl::tween::rotateLocal(body, pl::Vec3(0), tuning.passTurnSeconds, pl::RotateMode::Fast).setEase(pl::Ease::Linear);
  }
}

void AnimatorController::SetBoolBase(bool b) {
  if (animator) animator->setBool(anim_params::Base, b);
  OffBaseBoolFalse(tuning.basePulseSeconds);
}

void AnimatorController::OffBaseBoolFalse(float time) {
  // Without this stop an earlier timer would cut the new pulse short: with 0.002 s pulses begun
  // 0.001 s apart, the second would be due to end after 0.001 s.
  stopSequence(BaseCor);
  BaseCor = startSequence(DelayOffBaseBoolFalse(false, time));
}

pl::Sequence AnimatorController::DelayOffBaseBoolFalse(bool value, float time) {
  co_await pl::wait(time);
  if (animator) animator->setBool(anim_params::Base, value);
}

// Only the latest call counts. `animation` is not touched, so repeating the last Play request will
// not restore an Idle value overwritten here.
void AnimatorController::SetIdleState(int32_t value, float time) {
  stopSequence(SetIdleStateCor);
  SetIdleStateCor = startSequence(DelaySetIdleState(value, time));
}

pl::Sequence AnimatorController::DelaySetIdleState(int32_t value, float time) {
  co_await pl::wait(time);
  setInteger(anim_params::Idle, value);
}

void AnimatorController::KickIt() {
  rootMotion(true);
  TeamInPlay* team = service<TeamInPlay>();
  // A pass with no team in play does nothing, as it never falls through to the launch. A character
  // without a PC takes the launch branch.
  if (PC && PC->pass) {
    if (team) team->passAlongDrawnPath(tuning.passKickDelaySeconds);
  } else if (BallState* ball = team ? team->ball() : nullptr) {
    ball->Launch();
  }
}

}  // namespace passline
