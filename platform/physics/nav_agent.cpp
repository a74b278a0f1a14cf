/*
 * Moves an object in a straight line over the ground plane towards a stored target. Each update
 * measures the way left from the transform's current position, so moves made by other code are
 * taken into account.
 */
#include "platform/physics/nav_agent.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

namespace {
Vec3 flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void NavAgent::setDestination(const Vec3& target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    log::error(Err::NavBadDestination, "NavAgent on '{}': destination is not a finite point; ignored", gameObject().name());
    return;
  }
  destination_ = target;
  hasDestination_ = true;
}

void NavAgent::resetPath() {
  hasDestination_ = false;
  velocity_ = Vec3(0.0f);
}

float NavAgent::remainingDistance() const {
  return hasDestination_ ? glm::length(flat(destination_ - transform().position())) : 0.0f;
}

void NavAgent::update() {
  velocity_ = Vec3(0.0f);
  if (!hasDestination_ || isStopped || !(speed > 0)) return;
  float dt = engine().time().deltaTime();
  Vec3 here = transform().position();
  Vec3 toGo = flat(destination_ - here);
  float dist = glm::length(toGo);
  float left = dist - std::max(0.0f, stoppingDistance);
  if (left <= 0 || dt <= 0) return;
  // The last step is cut to end at the stopping distance: with 0.05 left, speed 3.5 and dt 0.02 it
  // is 0.05 instead of 0.07, and velocity_ reads 2.5.
  float step = std::min(left, speed * dt);
  Vec3 dir = toGo / dist;
  transform().setPosition(here + dir * step);
  velocity_ = dir * (step / dt);
}

}  // namespace pl
