#pragma once
// Rays against world shapes. A ray that starts inside a volume does not hit it, as a ray
// from a camera should not stop at a volume that holds the camera.
#include "platform/physics/shape.h"

namespace pl {

struct RayShapeHit {
  float distance = 0;
  Vec3 normal{0, 1, 0};  // surface normal at the hit, facing the ray's origin side
};

// The first entry of the ray (unit direction) into the shape within maxDistance.
bool rayShape(const Ray& ray, float maxDistance, const WorldShape& shape, RayShapeHit& hit);

}  // namespace pl
