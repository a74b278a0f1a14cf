#pragma once
// A Catmull-Rom curve through a list of points, walked by arc length so that a path tween
// moves at constant speed. The curve passes through every point; its end tangents mirror the
// first and last segments.
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace pl::catmull_rom {

// The point at parameter u in [0, 1] of segment i (from points[i] to points[i + 1]).
Vec3 point(std::span<const Vec3> points, int segment, float u);
// Cumulative curve length at `resolution` samples per segment; out[0] = 0, out.back() = total.
void measure(std::span<const Vec3> points, int resolution, std::vector<float>& out);
// The point `distance` along the curve (clamped to its ends), from the table of measure().
Vec3 atDistance(std::span<const Vec3> points, std::span<const float> lengths, int resolution, float distance);

}  // namespace pl::catmull_rom
