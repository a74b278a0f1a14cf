/*
 * Each frame places this object at the ball's x, half a unit lower in z, and at the height start
 * stored.
 */
#include "passing/follow_foot_ball.h"

#include "opponents/ball_state.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"

namespace passline {

namespace {
pl::Transform* ballTransform() {
  PlayerManager* pm = pl::service<PlayerManager>();
  return pm && pm->Ball ? &pm->Ball->transform() : nullptr;
}
}  // namespace

void FollowFootBall::start() {
  if (pl::Transform* ball = ballTransform()) {
    v = ball->position();
    // Read once, so a ball rising later does not lift the mark; without a ball here Y stays 0.
    Y = v.y;
  }
}

void FollowFootBall::update() {
  pl::Transform* ball = ballTransform();
  if (!ball) return;
  pl::Vec3 b = ball->position();
  v = pl::Vec3(b.x, Y, b.z - 0.5f);
  transform().setPosition(v);
}

}  // namespace passline
