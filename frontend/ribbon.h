#pragma once
// A line renderer's points as a flat ribbon lying just above the pitch: two triangles per
// segment, mitred at the bends, facing up.
#include <vector>

#include "platform/core/math.h"

namespace pl {

struct RibbonVertex {
  Vec3 position;
  Vec2 uv;     // u: world distance along the line; v: -1 on one edge, +1 on the other
  Vec4 color;
  float dash;  // dashes per world unit; 0 draws the line solid
};

// Appends the ribbon of `points` (world space) `width` wide, raised by `lift` above them.
// Repeated points are skipped; fewer than two distinct points give nothing.
void appendRibbon(const std::vector<Vec3>& points, float width, float lift, const Vec4& color, float dash,
                  std::vector<RibbonVertex>& out);

}  // namespace pl
