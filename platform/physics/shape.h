#pragma once
// Collider shapes posed in world space, as the narrow phase, the queries and the solver see
// them, and the geometric helpers they share.
#include <cstdint>

#include "platform/core/math.h"

namespace pl {

enum class ShapeKind : uint8_t { Sphere, Box, Capsule };

// A world-space axis-aligned box.
struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
  Aabb expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
};

// One collider's volume in world space.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0};  // sphere and box centre; capsule segment midpoint
  Vec3 axis[3] = {vec3::right, vec3::up, vec3::forward};  // box orientation (unit)
  Vec3 half{0, 0, 0};    // box half extents along axis[]
  float radius = 0;      // sphere and capsule
  Vec3 p0{0, 0, 0}, p1{0, 0, 0};  // capsule segment (the centres of its end caps)

  static WorldShape sphere(const Vec3& c, float r);
  static WorldShape box(const Vec3& c, const Quat& rotation, const Vec3& halfExtents);
  static WorldShape capsule(const Vec3& a, const Vec3& b, float r);

  Aabb bounds() const;
  Vec3 closestPoint(const Vec3& p) const;  // on or in the volume; p itself when inside
  bool contains(const Vec3& p) const;
};

namespace geom {

// Parameter in [0, 1] of the point of segment ab closest to p.
float closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);
// Closest points of segments p1q1 and p2q2 (s and t their parameters in [0, 1]).
void closestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2,
                           float& s, float& t);
// The point of the box closest to p (p itself when inside).
Vec3 closestOnBox(const WorldShape& box, const Vec3& p);
// Parameter in [0, 1] of the point of segment ab nearest the box (a convex search).
float segmentNearestBox(const Vec3& a, const Vec3& b, const WorldShape& box);
// Any unit vector perpendicular to n (n of unit length).
Vec3 perpendicular(const Vec3& n);

}  // namespace geom
}  // namespace pl
