#pragma once
// Exact tests between two world shapes: do they overlap (triggers, queries), and where do
// they touch (contacts for the solver).
#include "platform/physics/shape.h"

namespace pl {

// One point of contact; the normal points from the first shape towards the second.
struct ContactPoint {
  Vec3 point{0, 0, 0};  // midway between the two surfaces
  Vec3 normal{0, 1, 0};
  float depth = 0;      // penetration; negative for a gap (a predictive contact)
};

inline constexpr int kMaxContactPoints = 4;

// True when the volumes share interior points (touching surfaces do not count).
bool overlaps(const WorldShape& a, const WorldShape& b);

// Fills out with up to kMaxContactPoints points and returns how many. Shapes closer than
// margin also touch, with a negative depth, so the solver can stop a body that would reach
// the other within the step instead of finding it inside afterwards.
int collide(const WorldShape& a, const WorldShape& b, ContactPoint* out, float margin = 0);

}  // namespace pl
