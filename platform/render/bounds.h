#pragma once
// Axis-aligned boxes and view frustums, for visibility tests.
#include "platform/core/math.h"

namespace pl {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size on each axis

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(const Vec3& p) const;
  // The axis-aligned box that holds this box after a transform (conservative when rotated).
  Bounds transformed(const Mat4& m) const;
};

// Six planes facing inwards; a point p is inside when dot(n, p) + d >= 0 for every plane.
struct Frustum {
  Vec4 planes[6];  // (n.x, n.y, n.z, d), n of unit length: left, right, bottom, top, near, far

  // From a projection·view matrix whose clip space has z in [-w, w] (see Camera).
  static Frustum fromViewProjection(const Mat4& viewProjection);
  bool intersects(const Bounds& b) const;  // true when any part of the box may be inside
  bool contains(const Vec3& p) const;
};

}  // namespace pl
