#include "shot/goal_boundry.h"

#include "audio/sound_manager.h"
#include "level/level_manager.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/parabola_kick.h"

namespace passline {

void GoalBoundry::onTriggerEnter(pl::Collider& other) {
  if (!other.gameObject().compareTag(Tags::FootBall)) return;
  PlayerManager* players = service<PlayerManager>();
  ParabolaKick* ball = players && players->Ball ? players->Ball.get() : nullptr;
  if (!ball) return;
  if (!notAllow) {
    // Rolled in while passing: a goal without a shot.
    ball->free = true;
    players->StopMove();
    ball->BallLittlePush();
    if (service<GameManager>()) service<GameManager>()->LevelComplete(0);
    if (service<SoundManager>()) service<SoundManager>()->PlayGoalSound(ball->AS.get());
    return;
  }
  if (ball->nonStop) {
    if (service<GoalManager>() && service<GoalManager>()->Goal) service<GoalManager>()->Goal->BreakGoal(0);
    if (service<GameManager>() && service<GameManager>()->SCam) service<GameManager>()->SCam->ZPositionAddition = 0;
  }
}

}  // namespace passline
