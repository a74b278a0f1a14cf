/*
 * Builds a capsule as a world-space segment plus a radius, and checks its dimensions before it is
 * registered.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

WorldShape CapsuleCollider::worldShape() const {
  Pose p = pose();
  int d = std::clamp(direction, 0, 2);
  // The modulo picks the two axes across the capsule: direction 1 gives z and x.
  float r = std::fabs(radius) * std::max(p.scale[(d + 1) % 3], p.scale[(d + 2) % 3]);
  float h = std::fabs(height) * p.scale[d];
  // Radius 0.5 and height 2 give 0.5, so the caps end 1 unit from the centre.
  float halfSegment = std::max(0.0f, h * 0.5f - r);  // a capsule shorter than 2r is a sphere
  Vec3 localAxis(0.0f);
  localAxis[d] = 1.0f;
  Vec3 axis = p.rotation * localAxis;
  return WorldShape::capsule(p.center - axis * halfSegment, p.center + axis * halfSegment, r);
}

bool CapsuleCollider::validate() const {
  // Only a warning, since worldShape() clamps the direction too.
  if (direction < 0 || direction > 2)
    log::warn(Err::CapsuleBadDirection, "CapsuleCollider on '{}': direction {} is not an axis (0, 1 or 2); it is clamped",
              gameObject().name(), direction);
  if (std::isfinite(radius) && std::isfinite(height)) return true;
  log::error(Err::ColliderBadSize, "CapsuleCollider on '{}': radius {} or height {} is not a finite number; the capsule is left out of physics",
             gameObject().name(), radius, height);
  return false;
}

}  // namespace pl
