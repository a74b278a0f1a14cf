#include "shot/goal_boundry.h"

#include "audio/sound_manager.h"
#include "opponents/ball_state.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "shot/goal_celebration.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/goal_net.h"

namespace passline {

void GoalBoundry::onTriggerEnter(pl::Collider& other) {
  if (!other.gameObject().compareTag(Tags::FootBall)) return;
  PlayerManager* players = service<PlayerManager>();
  BallState* ball = players && players->Ball ? players->Ball.get() : nullptr;
  if (!ball) return;
  if (!notAllow) {
    // Rolled in while passing: a goal without a shot.
    ball->free = true;
    players->StopMove();
    ball->BallLittlePush();
    if (service<GameManager>()) service<GameManager>()->LevelComplete(0);
    if (service<SoundManager>()) service<SoundManager>()->PlayGoalSound(ball->AS.get());
    // The card follows at once: the net and the stands go up, the moment is not slowed.
    if (GoalInfo* goal = service<GoalManager>() ? service<GoalManager>()->Goal.get() : nullptr;
        goal && goal->Celebration && goal->Net) {
      const pl::Vec3 at = ball->transform().position();
      goal->Celebration->BallInNet(pl::Vec3(at.x, at.y, goal->Net->InnerZ()));
    }
    return;
  }
  // A power shot goes on into the net, which catches it (the flight's end); the camera now
  // looks at the ball itself, not ahead of it.
  if (ball->nonStop && service<GameManager>() && service<GameManager>()->SCam)
    service<GameManager>()->SCam->ZPositionAddition = 0;
}

}  // namespace passline
