#include "platform/physics/narrow_phase.h"

#include <utility>

namespace pl {

namespace {

// --- overlap ------------------------------------------------------------------------------

bool pointsWithin(const Vec3& a, const Vec3& b, float r) {
  Vec3 d = b - a;
  return glm::dot(d, d) < r * r;
}

bool sphereBoxOverlap(const Vec3& c, float r, const WorldShape& box) {
  return pointsWithin(c, geom::closestOnBox(box, c), r);
}

bool capsuleBoxOverlap(const WorldShape& cap, const WorldShape& box) {
  float t = geom::segmentNearestBox(cap.p0, cap.p1, box);
  return sphereBoxOverlap(cap.p0 + (cap.p1 - cap.p0) * t, cap.radius, box);
}

// Separating-axis test of two boxes: the largest separation over the 15 candidate axes, and
// which axis gave it. Axis codes: 0-2 faces of a, 3-5 faces of b, 6-14 edge pairs.
struct SatResult {
  float separation;
  int axis;
  Vec3 normal;  // from a to b, unit
};

SatResult boxBoxSat(const WorldShape& a, const WorldShape& b, float margin) {
  float R[3][3], AR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      AR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vec3 d = b.center - a.center;
  SatResult best{-1e30f, -1, vec3::up};
  auto consider = [&](float sep, int code, const Vec3& n, float keep) {
    // Prefer the earlier (face) axes unless a later one is clearly better: that keeps the
    // normal from flickering between near-equal axes on resting boxes. The margin is taken
    // from the magnitude, so it works for gaps (predictive contacts) as for overlaps.
    if (best.axis < 0 || sep > best.separation + (1.0f - keep) * std::fabs(best.separation) + 1e-5f) {
      best.separation = sep;
      best.axis = code;
      best.normal = glm::dot(d, n) < 0 ? -n : n;
    }
  };
  for (int i = 0; i < 3; ++i) {
    float rb = b.half.x * AR[i][0] + b.half.y * AR[i][1] + b.half.z * AR[i][2];
    float sep = std::fabs(glm::dot(d, a.axis[i])) - (a.half[i] + rb);
    if (sep >= margin) return {sep, i, a.axis[i]};
    consider(sep, i, a.axis[i], 1.0f);
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a.half.x * AR[0][j] + a.half.y * AR[1][j] + a.half.z * AR[2][j];
    float sep = std::fabs(glm::dot(d, b.axis[j])) - (ra + b.half[j]);
    if (sep >= margin) return {sep, 3 + j, b.axis[j]};
    consider(sep, 3 + j, b.axis[j], 0.98f);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vec3 n = glm::cross(a.axis[i], b.axis[j]);
      float len = glm::length(n);
      if (len < 1e-4f) continue;  // parallel edges: the face axes already cover them
      n /= len;
      float ra = 0, rb = 0;
      for (int k = 0; k < 3; ++k) {
        ra += a.half[k] * std::fabs(glm::dot(a.axis[k], n));
        rb += b.half[k] * std::fabs(glm::dot(b.axis[k], n));
      }
      float sep = std::fabs(glm::dot(d, n)) - (ra + rb);
      if (sep >= margin) return {sep, 6 + i * 3 + j, n};
      consider(sep, 6 + i * 3 + j, n, 0.95f);
    }
  return best;
}

// --- contacts -----------------------------------------------------------------------------

// Two spheres; normal from a to b.
int sphereSphere(const Vec3& ca, float ra, const Vec3& cb, float rb, float margin, ContactPoint* out) {
  Vec3 d = cb - ca;
  float dist2 = glm::dot(d, d);
  float r = ra + rb;
  if (dist2 >= (r + margin) * (r + margin)) return 0;
  float dist = std::sqrt(dist2);
  Vec3 n = dist > 1e-6f ? d / dist : vec3::up;  // concentric: push apart along world up
  out->depth = r - dist;
  out->normal = n;
  out->point = ca + n * (ra - out->depth * 0.5f);
  return 1;
}

// A sphere against a box; the normal points from the box towards the sphere.
int sphereBoxOutward(const Vec3& c, float r, const WorldShape& box, float margin, ContactPoint* out) {
  Vec3 d = c - box.center;
  Vec3 local(glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2]));
  bool inside = std::fabs(local.x) < box.half.x && std::fabs(local.y) < box.half.y &&
                std::fabs(local.z) < box.half.z;
  if (!inside) {
    Vec3 q = geom::closestOnBox(box, c);
    Vec3 v = c - q;
    float dist2 = glm::dot(v, v);
    if (dist2 >= (r + margin) * (r + margin)) return 0;
    float dist = std::sqrt(dist2);
    out->normal = dist > 1e-7f ? v / dist : box.axis[1];
    out->depth = r - dist;
    out->point = q - out->normal * (out->depth * 0.5f);
    return 1;
  }
  // Centre inside: leave through the nearest face.
  int axis = 0;
  float gap = box.half.x - std::fabs(local.x);
  for (int i = 1; i < 3; ++i) {
    float g = box.half[i] - std::fabs(local[i]);
    if (g < gap) {
      gap = g;
      axis = i;
    }
  }
  out->normal = local[axis] < 0 ? -box.axis[axis] : box.axis[axis];
  out->depth = r + gap;
  Vec3 onFace = c + out->normal * gap;
  out->point = onFace - out->normal * (out->depth * 0.5f);
  return 1;
}

int capsuleBoxOutward(const WorldShape& cap, const WorldShape& box, float margin, ContactPoint* out) {
  // The two end caps give a resting capsule two supports; a capsule that touches only along
  // its middle falls back on the segment point nearest the box.
  int n = sphereBoxOutward(cap.p0, cap.radius, box, margin, out);
  if (glm::dot(cap.p1 - cap.p0, cap.p1 - cap.p0) > 1e-10f) n += sphereBoxOutward(cap.p1, cap.radius, box, margin, out + n);
  if (n > 0) return n;
  float t = geom::segmentNearestBox(cap.p0, cap.p1, box);
  return sphereBoxOutward(cap.p0 + (cap.p1 - cap.p0) * t, cap.radius, box, margin, out);
}

// Clips a convex polygon to the half space dot(n, p) <= offset.
int clipPolygon(const Vec3* in, int count, const Vec3& n, float offset, Vec3* out) {
  int m = 0;
  for (int i = 0; i < count; ++i) {
    const Vec3& a = in[i];
    const Vec3& b = in[(i + 1) % count];
    float da = glm::dot(n, a) - offset, db = glm::dot(n, b) - offset;
    if (da <= 0) out[m++] = a;
    if ((da < 0) != (db < 0) && da != db) out[m++] = a + (b - a) * (da / (da - db));
  }
  return m;
}

// Contacts of a box face (ref's face along refAxis, normal n pointing from ref to inc)
// with the most opposed face of inc. Normals are written as n.
int faceContacts(const WorldShape& ref, int refAxis, const Vec3& n, const WorldShape& inc, float margin,
                 ContactPoint* out) {
  int j = 0;
  float bestDot = -1;
  for (int k = 0; k < 3; ++k) {
    float dk = std::fabs(glm::dot(n, inc.axis[k]));
    if (dk > bestDot) {
      bestDot = dk;
      j = k;
    }
  }
  float s = glm::dot(n, inc.axis[j]) > 0 ? -1.0f : 1.0f;
  int k1 = (j + 1) % 3, k2 = (j + 2) % 3;
  Vec3 fc = inc.center + inc.axis[j] * (s * inc.half[j]);
  Vec3 e1 = inc.axis[k1] * inc.half[k1], e2 = inc.axis[k2] * inc.half[k2];
  Vec3 poly[16], tmp[16];
  poly[0] = fc + e1 + e2;
  poly[1] = fc - e1 + e2;
  poly[2] = fc - e1 - e2;
  poly[3] = fc + e1 - e2;
  int count = 4;
  int i1 = (refAxis + 1) % 3, i2 = (refAxis + 2) % 3;
  const int sides[2] = {i1, i2};
  for (int side : sides) {
    const Vec3& a = ref.axis[side];
    float c = glm::dot(a, ref.center);
    count = clipPolygon(poly, count, a, c + ref.half[side], tmp);
    count = clipPolygon(tmp, count, -a, -c + ref.half[side], poly);
    if (count == 0) return 0;
  }
  float facePlane = glm::dot(n, ref.center) + ref.half[refAxis];
  ContactPoint found[16];
  int m = 0;
  for (int i = 0; i < count; ++i) {
    float depth = facePlane - glm::dot(n, poly[i]);
    if (depth <= -margin) continue;
    found[m].point = poly[i] + n * (depth * 0.5f);
    found[m].normal = n;
    found[m].depth = depth;
    ++m;
  }
  if (m <= kMaxContactPoints) {
    std::copy(found, found + m, out);
    return m;
  }
  // Keep the extremes along the face's two directions: they span the support area.
  const Vec3& u = ref.axis[i1];
  const Vec3& v = ref.axis[i2];
  int pick[4] = {0, 0, 0, 0};
  for (int i = 1; i < m; ++i) {
    float pu = glm::dot(found[i].point, u), pv = glm::dot(found[i].point, v);
    if (pu < glm::dot(found[pick[0]].point, u)) pick[0] = i;
    if (pu > glm::dot(found[pick[1]].point, u)) pick[1] = i;
    if (pv < glm::dot(found[pick[2]].point, v)) pick[2] = i;
    if (pv > glm::dot(found[pick[3]].point, v)) pick[3] = i;
  }
  int written = 0;
  for (int i = 0; i < 4; ++i) {
    bool seen = false;
    for (int k = 0; k < i; ++k) seen |= pick[k] == pick[i];
    if (!seen) out[written++] = found[pick[i]];
  }
  return written;
}

int boxBox(const WorldShape& a, const WorldShape& b, float margin, ContactPoint* out) {
  SatResult sat = boxBoxSat(a, b, margin);
  if (sat.separation >= margin) return 0;
  const Vec3& n = sat.normal;
  if (sat.axis < 3) return faceContacts(a, sat.axis, n, b, margin, out);
  if (sat.axis < 6) {
    int m = faceContacts(b, sat.axis - 3, -n, a, margin, out);
    for (int i = 0; i < m; ++i) out[i].normal = n;
    return m;
  }
  // Edge against edge: the supporting edges of each box along the normal.
  int i = (sat.axis - 6) / 3, j = (sat.axis - 6) % 3;
  Vec3 pa = a.center, pb = b.center;
  for (int k = 0; k < 3; ++k) {
    if (k != i) pa += a.axis[k] * (glm::dot(n, a.axis[k]) > 0 ? a.half[k] : -a.half[k]);
    if (k != j) pb += b.axis[k] * (glm::dot(n, b.axis[k]) > 0 ? -b.half[k] : b.half[k]);
  }
  Vec3 a0 = pa - a.axis[i] * a.half[i], a1 = pa + a.axis[i] * a.half[i];
  Vec3 b0 = pb - b.axis[j] * b.half[j], b1 = pb + b.axis[j] * b.half[j];
  float s, t;
  geom::closestSegmentSegment(a0, a1, b0, b1, s, t);
  Vec3 ca = a0 + (a1 - a0) * s, cb = b0 + (b1 - b0) * t;
  out->point = (ca + cb) * 0.5f;
  out->normal = n;
  out->depth = -sat.separation;
  return 1;
}

// Flips contacts computed with the shapes in the other order.
int flipped(int count, ContactPoint* out) {
  for (int i = 0; i < count; ++i) out[i].normal = -out[i].normal;
  return count;
}

}  // namespace

bool overlaps(const WorldShape& a, const WorldShape& b) {
  using K = ShapeKind;
  if (a.kind > b.kind) return overlaps(b, a);  // order: sphere < box < capsule
  switch (a.kind) {
    case K::Sphere:
      switch (b.kind) {
        case K::Sphere: return pointsWithin(a.center, b.center, a.radius + b.radius);
        case K::Box: return sphereBoxOverlap(a.center, a.radius, b);
        case K::Capsule: {
          Vec3 c = b.p0 + (b.p1 - b.p0) * geom::closestOnSegment(a.center, b.p0, b.p1);
          return pointsWithin(a.center, c, a.radius + b.radius);
        }
      }
      break;
    case K::Box:
      if (b.kind == K::Box) return boxBoxSat(a, b, 0).separation < 0;
      return capsuleBoxOverlap(b, a);
    case K::Capsule: {
      float s, t;
      geom::closestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
      return pointsWithin(a.p0 + (a.p1 - a.p0) * s, b.p0 + (b.p1 - b.p0) * t, a.radius + b.radius);
    }
  }
  return false;
}

int collide(const WorldShape& a, const WorldShape& b, ContactPoint* out, float margin) {
  using K = ShapeKind;
  if (a.kind > b.kind) return flipped(collide(b, a, out, margin), out);
  switch (a.kind) {
    case K::Sphere:
      switch (b.kind) {
        case K::Sphere: return sphereSphere(a.center, a.radius, b.center, b.radius, margin, out);
        case K::Box: return flipped(sphereBoxOutward(a.center, a.radius, b, margin, out), out);
        case K::Capsule: {
          Vec3 c = b.p0 + (b.p1 - b.p0) * geom::closestOnSegment(a.center, b.p0, b.p1);
          return sphereSphere(a.center, a.radius, c, b.radius, margin, out);
        }
      }
      break;
    case K::Box:
      if (b.kind == K::Box) return boxBox(a, b, margin, out);
      return capsuleBoxOutward(b, a, margin, out);  // outward from the box a: already a -> b
    case K::Capsule: {
      float s, t;
      geom::closestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
      return sphereSphere(a.p0 + (a.p1 - a.p0) * s, a.radius, b.p0 + (b.p1 - b.p0) * t, b.radius, margin, out);
    }
  }
  return 0;
}

}  // namespace pl
