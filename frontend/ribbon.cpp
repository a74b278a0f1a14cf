#include "frontend/ribbon.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {
// The direction across the ribbon for a direction along it, in the ground plane.
Vec3 across(Vec3 along) {
  Vec3 a(along.z, 0.0f, -along.x);
  float len = glm::length(a);
  return len > 1e-6f ? a / len : Vec3(1, 0, 0);
}
}  // namespace

void appendRibbon(const std::vector<Vec3>& pts, float width, float lift, const Vec4& color, float dash,
                  std::vector<RibbonVertex>& out) {
  if (pts.size() < 2 || !(width > 0) || !std::isfinite(width)) return;
  const float half = width * 0.5f;
  const Vec3 up(0, lift, 0);
  // The previous kept point and the edge points made for it.
  size_t prev = 0;
  Vec3 prevLeft{}, prevRight{};
  float prevU = 0;
  bool started = false;
  for (size_t i = 1; i < pts.size(); ++i) {
    Vec3 seg = pts[i] - pts[prev];
    float len = glm::length(Vec3(seg.x, 0, seg.z));
    if (len < 1e-5f || !std::isfinite(len)) continue;
    Vec3 dir = seg / glm::length(seg);
    Vec3 side = across(dir);
    if (!started) {
      prevLeft = pts[prev] + up - side * half;
      prevRight = pts[prev] + up + side * half;
      started = true;
    }
    // The end of this segment is mitred with the next distinct segment, if any.
    Vec3 endSide = side;
    float miter = 1.0f;
    for (size_t j = i + 1; j < pts.size(); ++j) {
      Vec3 next = pts[j] - pts[i];
      if (glm::length(Vec3(next.x, 0, next.z)) < 1e-5f) continue;
      Vec3 sum = side + across(glm::normalize(next));
      if (glm::length(sum) > 1e-3f) {
        endSide = glm::normalize(sum);
        miter = 1.0f / std::max(glm::dot(endSide, side), 0.5f);  // sharp turns are capped
      }
      break;
    }
    Vec3 left = pts[i] + up - endSide * (half * miter);
    Vec3 right = pts[i] + up + endSide * (half * miter);
    float u = prevU + glm::length(seg);
    RibbonVertex a{prevLeft, Vec2(prevU, -1), color, dash};
    RibbonVertex b{prevRight, Vec2(prevU, 1), color, dash};
    RibbonVertex c{right, Vec2(u, 1), color, dash};
    RibbonVertex d{left, Vec2(u, -1), color, dash};
    out.insert(out.end(), {a, b, c, a, c, d});
    prevLeft = left;
    prevRight = right;
    prevU = u;
    prev = i;
  }
}

}  // namespace pl
