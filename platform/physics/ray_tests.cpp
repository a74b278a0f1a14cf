/*
 * Tests one ray against one world shape and reports where it enters and the surface normal there.
 * rayShape picks the test by shape kind, and the sphere test also serves the two round ends of a
 * capsule. The formulas take the ray direction to be of unit length, so their parameter is a
 * distance. The result is written only on a hit, so after a miss the caller's values are
 * unchanged.
 */
#include "platform/physics/ray_tests.h"

namespace pl {

namespace {

// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool raySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
  // With a unit direction the entry solves t*t + 2*b*t + cc = 0, and the smaller root is the near
  // side. From 5 units before the centre of a sphere of radius 1, aimed at it: b = -5, cc = 24,
  // disc = 1, t = 4.
  Vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  if (cc < 0) return false;   // starts inside
  if (b > 0) return false;    // outside and pointing away
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

// Cuts the ray by the box's three pairs of faces: tmin is the latest entry, tmax the earliest
// exit, and the ray misses once tmin passes tmax.
bool rayBox(const Ray& ray, float maxDistance, const WorldShape& box, RayShapeHit& hit) {
  Vec3 rel = ray.origin - box.center;
  float tmin = -1e30f, tmax = 1e30f;
  int entryAxis = -1;
  float entrySign = 1;
  for (int i = 0; i < 3; ++i) {
    float o = glm::dot(rel, box.axis[i]);
    float d = glm::dot(ray.direction, box.axis[i]);
    float e = box.half[i];
    // A ray parallel to these faces never crosses them, so it must already lie between them; this
    // also avoids a division by nearly zero.
    if (std::fabs(d) < 1e-9f) {
      if (o < -e || o > e) return false;
      continue;
    }
    float t1 = (-e - o) / d, t2 = (e - o) / d;
    float sign = -1;  // entering through the -axis face
    // Travelling against the axis, the + face comes first: o = 5, d = -1, e = 1 gives 6 and 4,
    // swapped to 4 and 6.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      entryAxis = i;
      entrySign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (entryAxis < 0 || tmin < 0 || tmin > maxDistance) return false;  // inside, or too far
  hit.distance = tmin;
  hit.normal = box.axis[entryAxis] * entrySign;
  return true;
}

bool rayCapsule(const Ray& ray, float maxDistance, const WorldShape& cap, RayShapeHit& hit) {
  if (cap.contains(ray.origin)) return false;
  const Vec3& o = ray.origin;
  const Vec3& d = ray.direction;
  float best = 1e30f;
  Vec3 axis = cap.p1 - cap.p0;
  float len2 = glm::dot(axis, axis);
  float t;
  // The side: an infinite cylinder clipped to the segment's span.
  if (len2 > 1e-12f) {
    // Everything is scaled by len2, which saves normalising the axis; a is near zero when the ray
    // runs along the axis, and then only the ends can be hit.
    Vec3 m = o - cap.p0;
    float md = glm::dot(m, axis), nd = glm::dot(d, axis);
    float a = len2 - nd * nd;
    float k = glm::dot(m, m) - cap.radius * cap.radius;
    float b = len2 * glm::dot(m, d) - nd * md;
    float c = len2 * k - md * md;
    if (a > 1e-12f) {
      float disc = b * b - a * c;
      if (disc >= 0) {
        t = (-b - std::sqrt(disc)) / a;
        float along = md + t * nd;
        if (t >= 0 && along >= 0 && along <= len2) best = t;
      }
    }
  }
  // The least of the three distances is kept, as a ray may also meet an end sphere inside the
  // capsule, after its side.
  if (raySphere(o, d, cap.p0, cap.radius, t)) best = std::min(best, t);
  if (raySphere(o, d, cap.p1, cap.radius, t)) best = std::min(best, t);
  if (best > maxDistance || best >= 1e30f) return false;
  Vec3 p = ray.at(best);
  Vec3 c = cap.p0 + axis * geom::closestOnSegment(p, cap.p0, cap.p1);
  hit.distance = best;
  hit.normal = glm::normalize(p - c);
  return true;
}

}  // namespace

bool rayShape(const Ray& ray, float maxDistance, const WorldShape& shape, RayShapeHit& hit) {
  switch (shape.kind) {
    case ShapeKind::Sphere: {
      float t;
      if (!raySphere(ray.origin, ray.direction, shape.center, shape.radius, t) || t > maxDistance) return false;
      hit.distance = t;
      hit.normal = glm::normalize(ray.at(t) - shape.center);
      return true;
    }
    case ShapeKind::Box:
      return rayBox(ray, maxDistance, shape, hit);
    case ShapeKind::Capsule:
      return rayCapsule(ray, maxDistance, shape, hit);
  }
  return false;
}

}  // namespace pl
