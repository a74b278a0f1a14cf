#include "platform/render/bounds.h"

namespace pl {

bool Bounds::contains(const Vec3& p) const {
  Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::transformed(const Mat4& m) const {
  Bounds out;
  out.center = Vec3(m * Vec4(center, 1.0f));
  // Each output half-size is the sum of the absolute projections of the input half-axes.
  for (int row = 0; row < 3; ++row) {
    float e = 0;
    for (int col = 0; col < 3; ++col) e += std::abs(m[col][row]) * extents[col];
    out.extents[row] = e;
  }
  return out;
}

Frustum Frustum::fromViewProjection(const Mat4& vp) {
  // Planes from the rows of the matrix (Gribb and Hartmann); glm indexes [column][row].
  auto row = [&](int r) { return Vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  f.planes[0] = r3 + r0;
  f.planes[1] = r3 - r0;
  f.planes[2] = r3 + r1;
  f.planes[3] = r3 - r1;
  f.planes[4] = r3 + r2;
  f.planes[5] = r3 - r2;
  for (Vec4& p : f.planes) {
    float len = glm::length(Vec3(p));
    if (len > 0) p /= len;
  }
  return f;
}

bool Frustum::intersects(const Bounds& b) const {
  for (const Vec4& p : planes) {
    Vec3 n(p);
    // The box corner farthest along the plane's normal: if even it is outside, all are.
    Vec3 corner = b.center + Vec3(n.x >= 0 ? b.extents.x : -b.extents.x,
                                  n.y >= 0 ? b.extents.y : -b.extents.y,
                                  n.z >= 0 ? b.extents.z : -b.extents.z);
    if (glm::dot(n, corner) + p.w < 0) return false;
  }
  return true;
}

bool Frustum::contains(const Vec3& pt) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), pt) + p.w < 0) return false;
  return true;
}

}  // namespace pl
