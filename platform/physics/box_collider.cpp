/*
 * Turns the box's size and collider pose into a world volume, and rejects non-finite sizes before
 * registration.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

WorldShape BoxCollider::worldShape() const {
  Pose p = pose();
  // A negative size counts as its magnitude: at scale 1, -4 gives a half extent of 2.
  Vec3 s = glm::abs(size);
  return WorldShape::box(p.center, p.rotation, s * p.scale * 0.5f);
}

bool BoxCollider::validate() const {
  if (std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z)) return true;
  log::error(Err::ColliderBadSize, "BoxCollider on '{}': size ({}, {}, {}) is not a finite number; the box is left out of physics",
             gameObject().name(), size.x, size.y, size.z);
  return false;
}

}  // namespace pl
