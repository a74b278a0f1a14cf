#pragma once
// A rectangle in a y-down space (UI canvas units or screen pixels): min is its top-left corner.
#include "platform/core/math.h"

namespace pl {

struct Rect {
  Vec2 min{0, 0};
  Vec2 size{0, 0};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // Edges count as inside, so touching rectangles share their border points.
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  Rect intersect(const Rect& o) const {
    Vec2 lo = glm::max(min, o.min), hi = glm::min(max(), o.max());
    return Rect{lo, glm::max(hi - lo, Vec2(0, 0))};
  }
};

// The axis-aligned rectangle around a rectangle's corners after an affine map of the plane
// (the map's z is ignored).
inline Rect transformRect(const Rect& r, const Mat4& m) {
  Vec2 lo(1e30f), hi(-1e30f);
  const Vec2 corners[4] = {r.min, {r.max().x, r.min.y}, {r.min.x, r.max().y}, r.max()};
  for (Vec2 c : corners) {
    Vec2 p(m * Vec4(c, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo, hi - lo};
}

}  // namespace pl
