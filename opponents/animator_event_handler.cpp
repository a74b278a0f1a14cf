/*
 * Holds an animated body at its proper height every frame and passes the named events of its clips
 * on to whoever must act: the opponent, the team player or the ball. When `AI` is set, the camera
 * event is dropped and the play event goes to the opponent instead of the team player.
 */
#include "opponents/animator_event_handler.h"

#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponents/ball_state.h"
#include "opponents/team_in_play.h"
#include "opponents/team_player.h"
#include "platform/core/engine.h"

namespace passline {

namespace {
constexpr float kFallenBodyHeight = -0.046f;  // a fallen opponent lies slightly in the grass
}

void AnimatorEventHandler::update() {
  pl::Transform& t = transform();
  v = t.localPosition();
  // Any height a clip or root motion gave the body is discarded each frame, while x and z are
  // kept.
  v.y = 0;
  if (AIController) {
    const AnimatorController* ac = gameObject().getComponent<AnimatorController>();
    if (AC) ac = AC.get();
    if (ac && ac->animation == AnimatorController::kFall) v.y = kFallenBodyHeight;
  }
  t.setLocalPosition(v);
}

// The opponent's own operations of these names arrive with the opponents' game; they are
// reached through the behaviour's named-event entry.
bool AnimatorEventHandler::forwardToOpponent(std::string_view name) {
  if (!AI || !AIController) return false;
  static_cast<pl::Behaviour&>(*AIController).onAnimationEvent(name);
  return true;
}

bool AnimatorEventHandler::onAnimationEvent(std::string_view name) {
  if (name == anim_events::StopBallthroughTackle || name == anim_events::BallinTackle1AnimationStandingPosition) {
    // The result is ignored on purpose of the return below: both tackle events count as handled
    // even when no opponent takes them.
    forwardToOpponent(name);
    return true;
  }
  if (name == anim_events::PlayAnimationEvent) {
    PlayAnimationEvent();
    return true;
  }
  if (name == anim_events::ResetAtPosition) {
    ResetAtPosition();
    return true;
  }
  if (name == anim_events::PlayerShootCameraAnimation) {
    PlayerShootCameraAnimation();
    return true;
  }
  if (name == anim_events::PlayNormalAnimation) {
    PlayNormalAnimation();
    return true;
  }
  return false;
}

void AnimatorEventHandler::ResetAtPosition() {
  transform().setLocalPosition(pl::Vec3(0));
  transform().setLocalRotation(pl::kIdentity);
}

void AnimatorEventHandler::PlayAnimationEvent() {
  if (AI) {
    // With `AI` set but no controller the event is dropped, not offered to the team player.
    forwardToOpponent(anim_events::PlayAnimationEvent);
  } else if (PC) {
    PC->PlayAnimationEvent();
  }
}

void AnimatorEventHandler::PlayerShootCameraAnimation() {
  if (AI) return;
  TeamInPlay* team = service<TeamInPlay>();
  if (BallState* ball = team ? team->ball() : nullptr) ball->PlayerShootCameraAnimation();
}

void AnimatorEventHandler::PlayNormalAnimation() {
  if (!PC || !PC->AC) return;
  // This goes through Play, so it does nothing while normal idle is still the last request.
  PC->AC->PlayNormalIdleAnimation();
}

}  // namespace passline
