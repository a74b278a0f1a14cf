#include "opponents/hurdle_trigger.h"

#include "opponents/ball_state.h"
#include "opponents/hurdles_handler.h"
#include "opponents/team_in_play.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"

namespace passline {

// No check of the game state here: GameOver itself acts only in play, and the ball shrinks
// away whatever the state.
void HurdleTrigger::onTriggerEnter(pl::Collider& other) {
  if (val || !other.gameObject().compareTag(Tags::FootBall)) return;
  val = true;
  if (HH && HH->ObjtoAnimate) pl::tween::pause(*HH->ObjtoAnimate);
  TeamInPlay* team = service<TeamInPlay>();
  BallState* ball = team ? team->ball() : nullptr;
  if (!ball) return;
  team->StopMove();
  ball->StopLaunch();
  pl::tween::pause(*ball);
  if (ball->SmokeTrail) {
    ball->SmokeTrail->transform().setParent(nullptr, true);
    ball->SmokeTrail->setActive(true);
  }
  if (service<GameManager>()) service<GameManager>()->GameOver(tuning.lossSeconds, LossCause::Hurdle);
  pl::tween::scale(ball->gameObject(), pl::Vec3(0), tuning.shrinkSeconds).setEase(pl::Ease::OutBounce);
}

}  // namespace passline
