/*
 * Builds spheres, boxes and capsules in world space and answers geometric questions about them:
 * bounds, closest point and containment. Each builder sets the fields its kind needs, and the
 * queries switch on the kind before reading them. The geom functions below do the segment and box
 * arithmetic, which the queries here and the capsule ray test share.
 */
#include "platform/physics/shape.h"

namespace pl {

WorldShape WorldShape::sphere(const Vec3& c, float r) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = c;
  s.radius = r;
  return s;
}

WorldShape WorldShape::box(const Vec3& c, const Quat& rotation, const Vec3& halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = c;
  Mat3 m = glm::mat3_cast(rotation);
  // The columns of the rotation matrix are the box's own axes in world space; a unit quaternion
  // makes them unit length and perpendicular, which the box functions rely on.
  for (int i = 0; i < 3; ++i) s.axis[i] = m[i];
  s.half = halfExtents;
  return s;
}

// The points a and b are the centres of the round ends, so the full length is their distance plus
// twice the radius.
WorldShape WorldShape::capsule(const Vec3& a, const Vec3& b, float r) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.center = (a + b) * 0.5f;
  s.radius = r;
  return s;
}

Aabb WorldShape::bounds() const {
  switch (kind) {
    case ShapeKind::Sphere:
      return {center - Vec3(radius), center + Vec3(radius)};
    case ShapeKind::Box: {
      // Each half extent adds its axis's reach along x, y and z. Half extents (2, 1, 1) turned 45
      // degrees about z reach 1.41 + 0.71 = 2.12 in x and y, and 1 in z.
      Vec3 e = glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
      return {center - e, center + e};
    }
    case ShapeKind::Capsule:
      return {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
  }
  return {};
}

Vec3 WorldShape::closestPoint(const Vec3& p) const {
  switch (kind) {
    case ShapeKind::Sphere: {
      Vec3 d = p - center;
      float len2 = glm::dot(d, d);
      // A point inside is its own closest point, giving distance zero. This also keeps a point at
      // the very centre from dividing by zero below.
      if (len2 <= radius * radius) return p;
      return center + d * (radius / std::sqrt(len2));
    }
    case ShapeKind::Box:
      return geom::closestOnBox(*this, p);
    case ShapeKind::Capsule: {
      Vec3 c = p0 + (p1 - p0) * geom::closestOnSegment(p, p0, p1);
      Vec3 d = p - c;
      float len2 = glm::dot(d, d);
      if (len2 <= radius * radius) return p;
      return c + d * (radius / std::sqrt(len2));
    }
  }
  return p;
}

// The comparisons are strict, so a point exactly on the surface is not inside, although
// closestPoint returns it unchanged.
bool WorldShape::contains(const Vec3& p) const {
  switch (kind) {
    case ShapeKind::Sphere: {
      Vec3 d = p - center;
      return glm::dot(d, d) < radius * radius;
    }
    case ShapeKind::Box: {
      Vec3 d = p - center;
      for (int i = 0; i < 3; ++i)
        if (std::fabs(glm::dot(d, axis[i])) >= half[i]) return false;
      return true;
    }
    case ShapeKind::Capsule: {
      Vec3 d = p - (p0 + (p1 - p0) * geom::closestOnSegment(p, p0, p1));
      return glm::dot(d, d) < radius * radius;
    }
  }
  return false;
}

namespace geom {

// Returns a fraction of the way from a to b, not a point. From (0,0,0) to (4,0,0), the point
// (6,1,0) gives 24 / 16 = 1.5, clamped to 1. A segment of almost no length gives 0.
float closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 <= 1e-12f) return 0.0f;
  return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// The results are fractions: s along p1 to q1, t along p2 to q2. Segments that shrink to points
// are handled first, as the general case divides by both squared lengths.
void closestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2,
                           float& s, float& t) {
  const float eps = 1e-12f;
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  if (a <= eps && e <= eps) {
    s = t = 0;
    return;
  }
  if (a <= eps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  float c = glm::dot(d1, r);
  if (e <= eps) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  float b = glm::dot(d1, d2);
  float denom = a * e - b * b;
  // Parallel segments: any s will do; 0 keeps the answer stable from step to step.
  s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  // The best t for the chosen s. If it falls off its segment it is clamped, and s is worked out
  // again for that end. For (0,0,0)-(4,0,0) and (1,2,0)-(3,1,0), s is clamped to 1, t = 1.6
  // becomes 1, and s moves back to 0.75, the point (3,0,0).
  t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

Vec3 closestOnBox(const WorldShape& box, const Vec3& p) {
  Vec3 d = p - box.center;
  Vec3 q = box.center;
  // Each coordinate along a box axis is clamped to the half extent, so a point inside comes back
  // as itself.
  for (int i = 0; i < 3; ++i) q += box.axis[i] * std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
  return q;
}

float segmentNearestBox(const Vec3& a, const Vec3& b, const WorldShape& box) {
  // The squared distance to a convex set along a segment is convex, so a golden-section
  // search finds its minimum; 32 rounds narrow the interval to about 1e-7 of the segment.
  auto dist2 = [&](float t) {
    Vec3 p = a + (b - a) * t;
    Vec3 d = p - closestOnBox(box, p);
    return glm::dot(d, d);
  };
  // With this ratio one of the two inner samples falls where the next round needs it, so a round
  // costs a single new distance.
  const float g = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = dist2(x1), f2 = dist2(x2);
  for (int i = 0; i < 32; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = dist2(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = dist2(x2);
    }
  }
  float t = (lo + hi) * 0.5f;
  // The ends are candidates too: the search never evaluates them exactly.
  float ft = dist2(t), f0 = dist2(0), fe = dist2(1);
  // Ties go to the start, so a segment lying level above a face gives 0 and not an arbitrary
  // middle point.
  if (f0 <= ft && f0 <= fe) return 0;
  if (fe < ft) return 1;
  return t;
}

Vec3 perpendicular(const Vec3& n) {
  // A unit vector has at least one component no larger than 0.577, one over the square root of 3.
  // Crossing with that axis keeps the product well away from zero, so it can be normalised.
  Vec3 a = std::fabs(n.x) < 0.57735f ? vec3::right : (std::fabs(n.y) < 0.57735f ? vec3::up : vec3::forward);
  return glm::normalize(glm::cross(n, a));
}

}  // namespace geom
}  // namespace pl
