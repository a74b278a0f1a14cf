/*
 * Ends the attempt when the ball enters the volume: its tween and path travel are halted first,
 * then the loss is reported, and only with move set is the body handed to physics.
 */
#include "passing/boundy_checker.h"

#include "opponents/ball_state.h"
#include "passing/player_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"

namespace passline {

void BoundyChecker::onTriggerEnter(pl::Collider& other) {
  if (!other.gameObject().compareTag(Tags::FootBall)) return;
  PlayerManager* pm = service<PlayerManager>();
  BallState* ball = pm ? pm->Ball.get() : nullptr;
  if (ball) pl::tween::pause(ball->gameObject());
  if (pm) pm->StopMove();
  if (ball) {
    pl::tween::pause(ball->gameObject());
    ball->Kicked = false;
  }
  if (service<GameManager>()) service<GameManager>()->GameOver(0, LossCause::OutOfBounds);
  pl::Rigidbody* rb = other.attachedRigidbody();
  if (!move || !rb) return;
  // The body must stop being kinematic before the push, since forces do not move a kinematic body.
  rb->setDrag(kRollOnDrag);
  rb->setKinematic(false);
  rb->setUseGravity(true);
  if (ball && ball->Direction) rb->addForce(ball->Direction->forward() * kRollOnPush, pl::ForceMode::VelocityChange);
}

}  // namespace passline
