/*
 * Poses a sphere in world space from its object's pose, and rejects a radius that is infinite or
 * not a number.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

WorldShape SphereCollider::worldShape() const {
  Pose p = pose();
  float s = std::max({p.scale.x, p.scale.y, p.scale.z});
  // A radius of -0.5 under scale (1, 3, 2) becomes 0.5 * 3 = 1.5.
  return WorldShape::sphere(p.center, std::fabs(radius) * s);
}

bool SphereCollider::validate() const {
  if (std::isfinite(radius)) return true;
  log::error(Err::ColliderBadSize, "SphereCollider on '{}': radius {} is not a finite number; the sphere is left out of physics",
             gameObject().name(), radius);
  return false;
}

}  // namespace pl
