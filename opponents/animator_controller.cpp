/*
 * Turns each request into parameter writes on the body's state machine. Apart from PlayerShakeNo,
 * a request first passes its code through repeated(), then sets root motion and the parameters it
 * needs, leaving the others as earlier requests left them. The Base pulse and delayed Idle changes
 * finish later in sequences, each kept in its own handle so that a newer one replaces it. KickIt
 * stands apart: it sets the ball moving instead of choosing an animation.
 */
#include "opponents/animator_controller.h"

#include "opponents/ai_controller.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "shot/parabola_kick.h"

namespace passline {

// The code is recorded before anything is written, even with no animator. With `animation` at 4,
// asking for 4 returns true and changes nothing; asking for 5 stores 5 and returns false.
bool AnimatorController::repeated(int32_t code) {
  if (animation == code) return true;
  animation = code;
  return false;
}

void AnimatorController::setPhase(int value) {
  if (animator) animator->setInteger(anim_params::Phase, value);
}

void AnimatorController::setIdle(int value) {
  if (animator) animator->setInteger(anim_params::Idle, value);
}

void AnimatorController::setStrafe(int value) {
  if (animator) animator->setInteger(anim_params::Strafe, value);
}

void AnimatorController::rootMotion(bool on) {
  if (animator) animator->setApplyRootMotion(on);
}

void AnimatorController::playerRotationZero() {
  if (PC) PC->transform().setLocalRotation(pl::kIdentity);
}

void AnimatorController::armTackleEvents(bool on) {
  if (AI) AI->PlayTackleAnimationEvent = on;
}

// Tweens on the owner and the body are paused first so that they cannot overwrite the rotations
// set here. The owner snaps to zero local rotation, while the body turns there over 0.25 s.
void AnimatorController::PlayBallPassAnimation() {
  if (repeated(kBallPass)) return;
  rootMotion(false);
  if (PC) {
    pl::tween::pause(PC->gameObject());
    playerRotationZero();
  }
  if (animator) {
    pl::GameObject& body = animator->gameObject();
    pl::tween::pause(body);
    pl::tween::rotateLocal(body, pl::Vec3(0), 0.25f, pl::RotateMode::Fast).setEase(pl::Ease::Linear);
  }
  setPhase(1);
}

void AnimatorController::PlayBallKickAnimation() {
  if (repeated(kBallKick)) return;
  playerRotationZero();
  rootMotion(false);
  setPhase(2);
}

void AnimatorController::PlayBallPenaltyKickAnimation() {
  if (repeated(kBallPenaltyKick)) return;
  rootMotion(true);
  playerRotationZero();
  setPhase(3);
}

void AnimatorController::PlayRunningAnimation() {
  if (repeated(kRunning)) return;
  rootMotion(false);
  SetBoolBase(true);
  setIdle(0);
  setPhase(4);
}

void AnimatorController::PlayNormalIdleAnimation() {
  if (repeated(kNormalIdle)) return;
  playerRotationZero();
  setIdle(0);
  setPhase(0);
  // Root motion may have carried the body away from its parent, so it is put back at the local
  // origin.
  if (animator) animator->transform().setLocalPosition(pl::Vec3(0));
  rootMotion(false);
}

void AnimatorController::PlayKickIdleAnimation() {
  if (repeated(kKickIdle)) return;
  rootMotion(true);
  setIdle(1);
  setPhase(-1);
}

void AnimatorController::PlayGoalKeeperStandingGrab() {
  if (repeated(kGoalKeeperStandingGrab)) return;
  rootMotion(true);
  // Phase 1 is also the ball pass's value; the recorded code, not Phase, tells the two apart.
  setPhase(1);
}

void AnimatorController::PlayGoalKeeperFall() {
  if (repeated(kGoalKeeperFall)) return;
  setPhase(4);
  rootMotion(true);
}

void AnimatorController::PlayTackle1Animation(bool event_) {
  if (repeated(kTackle1)) return;
  rootMotion(true);
  SetBoolBase(true);
  armTackleEvents(event_);
  setPhase(5);
}

// Phase and Idle stay as they were; among these requests only PlayFallAnimation returns Strafe to
// 0.
void AnimatorController::PlayStrafeLeftAnimation() {
  if (repeated(kStrafeLeft)) return;
  rootMotion(true);
  setStrafe(1);
}

void AnimatorController::PlayStrafeRightAnimation() {
  if (repeated(kStrafeRight)) return;
  rootMotion(true);
  setStrafe(2);
}

void AnimatorController::PlayAttackingIdle() {
  if (repeated(kAttackingIdle)) return;
  rootMotion(false);
  SetBoolBase(true);
  setIdle(3);
  setPhase(0);
}

void AnimatorController::PlayReverseRunAnimation() {
  if (repeated(kReverseRun)) return;
  rootMotion(false);
  setPhase(7);
}

void AnimatorController::PlayFallAnimation() {
  if (repeated(kFall)) return;
  rootMotion(true);
  setPhase(6);
  setStrafe(0);
}

void AnimatorController::PlayGoalKeeperRightDive() {
  if (repeated(kGoalKeeperRightDive)) return;
  rootMotion(true);
  setPhase(2);
}

void AnimatorController::PlayGoalKeeperLeftDive() {
  if (repeated(kGoalKeeperLeftDive)) return;
  rootMotion(true);
  setPhase(3);
}

// Skips repeated() but still records its code, so asking again for the animation shown before it
// counts as new.
void AnimatorController::PlayerShakeNo() {
  animation = kShakeNo;
  rootMotion(false);
  setPhase(10);
}

void AnimatorController::SetBoolBase(bool b) {
  if (animator) animator->setBool(anim_params::Base, b);
  OffBaseBoolFalse(0.002f);
}

// Stopping the pending sequence keeps an older pulse from lowering Base too early after a newer
// one raised it.
void AnimatorController::OffBaseBoolFalse(float time) {
  stopSequence(BaseCor);
  BaseCor = startSequence(DelayOffBaseBoolFalse(false, time));
}

pl::Sequence AnimatorController::DelayOffBaseBoolFalse(bool value, float time) {
  co_await pl::wait(time);
  if (animator) animator->setBool(anim_params::Base, value);
}

void AnimatorController::SetIdleState(int32_t value, float time) {
  stopSequence(SetIdleStateCor);
  SetIdleStateCor = startSequence(DelaySetIdleState(value, time));
}

// Writes Idle without touching `animation`, so repeated() takes no notice of the change.
pl::Sequence AnimatorController::DelaySetIdleState(int32_t value, float time) {
  co_await pl::wait(time);
  setIdle(value);
}

void AnimatorController::KickIt() {
  rootMotion(true);
  PlayerManager* pm = PlayerManager::instance;
  if (PC && PC->pass) {
    // With a pass chosen but no manager or line present, nothing moves: the launch branch belongs
    // to the outer test.
    if (pm && LineController::instance) pm->BallMove(LineController::instance->linePositions, 0.2f);
  } else if (pm && pm->Ball) {
    pm->Ball->Launch();
  }
}

}  // namespace passline
