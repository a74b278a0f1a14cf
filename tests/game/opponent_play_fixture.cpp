/*
 * Puts a level into play and lets a test place the ball by hand, after which engine frames find
 * its contacts; play comes first, because the ball is looked up through the services of the
 * running level.
 */
#include "opponent_play_fixture.h"

#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "session/game_manager.h"
#include "session/game_state.h"
#include "shot/parabola_kick.h"

namespace passline::testing {

void OpponentPlayFixture::play(const std::string& levelJson) {
  buildLevel(levelJson);
  frames(1);
  pl::service<GameManager>()->StartGame();
  frames(1);
}

ParabolaKick& OpponentPlayFixture::ball() { return static_cast<ParabolaKick&>(*pl::service<PlayerManager>()->Ball); }

void OpponentPlayFixture::putBall(pl::Vec3 at, bool loose) {
  ParabolaKick& b = ball();
  // Tweens are paused and the parent dropped before the move, so that neither carries the ball off
  // its new point.
  pl::tween::pause(b.gameObject());
  b.transform().setParent(nullptr, true);
  b.transform().setPosition(at);
  b.free = loose;
}

void OpponentPlayFixture::putBallAway() { putBall(pl::Vec3(40, 5, -40), ball().free); }

std::string OpponentPlayFixture::state() { return gameStateName(pl::service<GameManager>()->gamestate); }

void OpponentPlayFixture::physicsSteps(int n) {
  const float step = engine->time().fixedDeltaTime;
  for (int i = 0; i < n; ++i) engine->frame(step);
}

}  // namespace passline::testing
